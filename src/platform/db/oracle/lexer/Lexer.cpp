// Character classes and the scanner. Bytes of UTF-8 sequences count as letters, so
// unquoted identifiers may hold accented letters as the database character set allows.
#include "platform/db/oracle/lexer/Lexer.h"

#include "platform/db/oracle/lexer/TranslationError.h"

#include <array>
#include <cctype>
#include <string>

namespace zdb::oracle {
namespace {

enum class CharClass : std::uint8_t {
    Other,  // starts no token
    Space,  // blank, tab, line breaks
    Letter, // A-Z a-z and bytes >= 0x80: starts a word
    Digit,
    WordTail, // _ $ #: inside a word, never first
    Quote,    // '
    DQuote,   // "
    Colon,
    Punct, // single-character punctuation and operators, told apart by the character
};

constexpr std::array<CharClass, 256> makeClasses() {
    std::array<CharClass, 256> t{};
    for (auto &c : t) {
        c = CharClass::Other;
    }
    for (int c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        t[static_cast<std::size_t>(c)] = CharClass::Space;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        t[static_cast<std::size_t>(c)] = CharClass::Letter;
        t[static_cast<std::size_t>(c - 'A' + 'a')] = CharClass::Letter;
    }
    for (int c = 0x80; c < 0x100; ++c) {
        t[static_cast<std::size_t>(c)] = CharClass::Letter;
    }
    for (int c = '0'; c <= '9'; ++c) {
        t[static_cast<std::size_t>(c)] = CharClass::Digit;
    }
    for (int c : {'_', '$', '#'}) {
        t[static_cast<std::size_t>(c)] = CharClass::WordTail;
    }
    t['\''] = CharClass::Quote;
    t['"'] = CharClass::DQuote;
    t[':'] = CharClass::Colon;
    for (int c : {'(', ')', ',', '.', ';', '+', '-', '*', '/', '|', '=', '<', '>', '!', '^'}) {
        t[static_cast<std::size_t>(c)] = CharClass::Punct;
    }
    return t;
}

constexpr std::array<CharClass, 256> kClass = makeClasses();

CharClass classOf(std::string_view text, std::size_t pos) {
    return kClass[static_cast<unsigned char>(text[pos])];
}

bool isWordChar(CharClass c) {
    return c == CharClass::Letter || c == CharClass::Digit || c == CharClass::WordTail;
}

bool isDigit(std::string_view text, std::size_t pos) {
    return pos < text.size() && classOf(text, pos) == CharClass::Digit;
}

std::size_t scanNumber(std::string_view text, std::size_t pos) {
    std::size_t i = pos;
    while (isDigit(text, i)) {
        ++i;
    }
    // "1..2" does not occur in the subset; a dot after digits is the decimal point.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (isDigit(text, i)) {
            ++i;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (isDigit(text, j)) {
            i = j;
            while (isDigit(text, i)) {
                ++i;
            }
        }
    }
    return i - pos;
}

// Quoted text with the closing quote doubled inside; 0 when unterminated.
std::size_t scanQuoted(std::string_view text, std::size_t pos, char quote) {
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                ++i;
                continue;
            }
            return i + 1 - pos;
        }
    }
    return 0;
}

TokenShape scanPunct(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
    switch (c) {
    case '(':
        return {TokenKind::LParen, 1};
    case ')':
        return {TokenKind::RParen, 1};
    case ',':
        return {TokenKind::Comma, 1};
    case ';':
        return {TokenKind::Semicolon, 1};
    case '+':
        return {TokenKind::Plus, 1};
    case '*':
        return {TokenKind::Star, 1};
    case '=':
        return {TokenKind::Eq, 1};
    case '.':
        if (isDigit(text, pos + 1)) {
            return {TokenKind::Number, scanNumber(text, pos)};
        }
        return {TokenKind::Dot, 1};
    case '-':
        if (next == '-') {
            std::size_t i = pos;
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            return {TokenKind::Comment, i - pos};
        }
        return {TokenKind::Minus, 1};
    case '/':
        if (next == '*') {
            const std::size_t close = text.find("*/", pos + 2);
            if (close == std::string_view::npos) {
                return {TokenKind::Unterminated, text.size() - pos};
            }
            return {TokenKind::Comment, close + 2 - pos};
        }
        return {TokenKind::Slash, 1};
    case '|':
        if (next == '|') {
            return {TokenKind::Concat, 2};
        }
        return {TokenKind::Invalid, 1};
    case '<':
        if (next == '=') {
            return {TokenKind::Le, 2};
        }
        if (next == '>') {
            return {TokenKind::Ne, 2};
        }
        return {TokenKind::Lt, 1};
    case '>':
        if (next == '=') {
            return {TokenKind::Ge, 2};
        }
        return {TokenKind::Gt, 1};
    case '!':
    case '^':
        if (next == '=') {
            return {TokenKind::Ne, 2};
        }
        return {TokenKind::Invalid, 1};
    default:
        return {TokenKind::Invalid, 1};
    }
}

} // namespace

TokenShape scanToken(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return {TokenKind::End, 0};
    }
    switch (classOf(text, pos)) {
    case CharClass::Space: {
        std::size_t i = pos + 1;
        while (i < text.size() && classOf(text, i) == CharClass::Space) {
            ++i;
        }
        return {TokenKind::Space, i - pos};
    }
    case CharClass::Letter: {
        std::size_t i = pos + 1;
        while (i < text.size() && isWordChar(classOf(text, i))) {
            ++i;
        }
        return {TokenKind::Word, i - pos};
    }
    case CharClass::Digit:
        return {TokenKind::Number, scanNumber(text, pos)};
    case CharClass::Quote: {
        const std::size_t n = scanQuoted(text, pos, '\'');
        return n ? TokenShape{TokenKind::String, n}
                 : TokenShape{TokenKind::Unterminated, text.size() - pos};
    }
    case CharClass::DQuote: {
        const std::size_t n = scanQuoted(text, pos, '"');
        return n ? TokenShape{TokenKind::QuotedIdentifier, n}
                 : TokenShape{TokenKind::Unterminated, text.size() - pos};
    }
    case CharClass::Colon: {
        if (pos + 1 < text.size() && text[pos + 1] == '=') {
            return {TokenKind::Assign, 2};
        }
        std::size_t i = pos + 1;
        while (i < text.size() && isWordChar(classOf(text, i))) {
            ++i;
        }
        return i > pos + 1 ? TokenShape{TokenKind::Bind, i - pos}
                           : TokenShape{TokenKind::Invalid, 1};
    }
    case CharClass::Punct:
        return scanPunct(text, pos);
    case CharClass::WordTail:
    case CharClass::Other:
        break;
    }
    return {TokenKind::Invalid, 1};
}

// SQL%ROWCOUNT and its kin, when the invalid character at pos is their %: PL/SQL that the
// blocks here cannot carry, named rather than called an invalid character.
static std::string cursorAttribute(std::string_view text, std::size_t pos) {
    if (text[pos] != '%' || pos < 3) {
        return {};
    }
    std::string before(text.substr(pos - 3, 3));
    for (char &c : before) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const bool wordBefore = pos == 3 || !(std::isalnum(static_cast<unsigned char>(text[pos - 4])) ||
                                          text[pos - 4] == '_');
    if (before != "SQL" || !wordBefore) {
        return {};
    }
    std::size_t end = pos + 1;
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])))) {
        ++end;
    }
    std::string attribute(text.substr(pos + 1, end - pos - 1));
    for (char &c : attribute) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (attribute != "ROWCOUNT" && attribute != "FOUND" && attribute != "NOTFOUND" &&
        attribute != "ISOPEN") {
        return {};
    }
    return "SQL%" + attribute;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    tokens.reserve(text.size() / 4 + 1);
    std::size_t pos = 0;
    for (;;) {
        const TokenShape shape = scanToken(text, pos);
        const SourceSpan span{static_cast<std::uint32_t>(pos),
                              static_cast<std::uint32_t>(shape.length)};
        switch (shape.kind) {
        case TokenKind::Space:
        case TokenKind::Comment:
            break;
        case TokenKind::Invalid:
            if (const std::string attribute = cursorAttribute(text, pos); !attribute.empty()) {
                throw TranslationError(
                    {span.offset - 3, static_cast<std::uint32_t>(attribute.size())},
                    attribute + " is not supported on the embedded database");
            }
            throw TranslationError(span, "ORA-00911: invalid character");
        case TokenKind::Unterminated:
            throw TranslationError({span.offset, 1},
                                   text[pos] == '/' ? "comment without its closing */"
                                   : text[pos] == '"'
                                       ? "ORA-01740: missing double quote in identifier"
                                       : "ORA-01756: quoted string not properly terminated");
        case TokenKind::Word: {
            const KeywordInfo info = lookupKeyword(text.substr(pos, shape.length));
            tokens.push_back({shape.kind, info.keyword, info.reserved, info.joins, span});
            break;
        }
        default:
            tokens.push_back({shape.kind, Keyword::None, false, false, span});
            break;
        }
        if (shape.kind == TokenKind::End) {
            return tokens;
        }
        pos += shape.length;
    }
}

namespace {
std::string unquote(std::string_view tokenText, char quote) {
    std::string out;
    if (tokenText.size() < 2) {
        return out;
    }
    const std::string_view inner = tokenText.substr(1, tokenText.size() - 2);
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote) {
            ++i;
        }
    }
    return out;
}
} // namespace

std::string unquoteString(std::string_view tokenText) {
    return unquote(tokenText, '\'');
}
std::string unquoteIdentifier(std::string_view tokenText) {
    return unquote(tokenText, '"');
}

} // namespace zdb::oracle
