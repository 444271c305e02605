// A small lexer that carries its state from line to line: inside a literal, a quoted name
// or a block comment, neither ';' nor '/' ends anything.
#include "StatementSplitter.h"

namespace zsql {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

void StatementSplitter::reset() {
    buffer_.clear();
    firstLine_ = 0;
    state_ = Lexical::Code;
    codeChars_ = 0;
    plsqlBlock_ = false;
    firstWord_.clear();
    firstWordDone_ = false;
}

std::optional<Statement> StatementSplitter::take(std::string_view lastLinePart) {
    buffer_.append(lastLinePart);
    std::optional<Statement> result;
    if (codeChars_ > 0) {
        std::string_view text = buffer_;
        while (!text.empty() && (isBlank(text.back()) || text.back() == '\n')) {
            text.remove_suffix(1);
        }
        result = Statement{std::string(text), firstLine_};
    }
    reset();
    return result;
}

std::optional<Statement> StatementSplitter::addLine(std::string_view line) {
    ++lineNumber_;
    if (state_ == Lexical::Code && trimmed(line) == "/") {
        if (firstLine_ == 0) {
            return std::nullopt; // nothing to end
        }
        return take({});
    }
    if (firstLine_ == 0) {
        if (state_ == Lexical::Code && trimmed(line).empty()) {
            return std::nullopt; // blank lines between statements
        }
        firstLine_ = lineNumber_;
    }

    std::size_t lastCode = std::string_view::npos; // last code character outside comments
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        switch (state_) {
        case Lexical::BlockComment:
            if (c == '*' && next == '/') {
                state_ = Lexical::Code;
                ++i;
            }
            continue;
        case Lexical::Literal:
            if (c == '\'') {
                if (next == '\'') {
                    ++i; // doubled quote inside the literal
                } else {
                    state_ = Lexical::Code;
                }
            }
            lastCode = i;
            continue;
        case Lexical::QuotedName:
            if (c == '"') {
                state_ = Lexical::Code;
            }
            lastCode = i;
            continue;
        case Lexical::Code:
            break;
        }
        if (c == '-' && next == '-') {
            break; // the rest of the line is a comment
        }
        if (c == '/' && next == '*') {
            state_ = Lexical::BlockComment;
            ++i;
            continue;
        }
        if (isBlank(c)) {
            continue;
        }
        if (!firstWordDone_) {
            if (isWordChar(c)) {
                firstWord_ += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                if (!(i + 1 < line.size() && isWordChar(next))) {
                    firstWordDone_ = true;
                    plsqlBlock_ = firstWord_ == "BEGIN" || firstWord_ == "DECLARE";
                }
            } else {
                firstWordDone_ = true;
            }
        }
        ++codeChars_;
        lastCode = i;
        if (c == '\'') {
            state_ = Lexical::Literal;
        } else if (c == '"') {
            state_ = Lexical::QuotedName;
        }
    }
    if (!firstWordDone_ && !firstWord_.empty()) {
        firstWordDone_ = true; // the word ended with the line
        plsqlBlock_ = firstWord_ == "BEGIN" || firstWord_ == "DECLARE";
    }
    // ';' as the last code of the line ends an SQL statement (not a PL/SQL block).
    if (state_ == Lexical::Code && !plsqlBlock_ && lastCode != std::string_view::npos &&
        line[lastCode] == ';') {
        --codeChars_; // the terminator is no code of the statement
        return take(line.substr(0, lastCode));
    }
    buffer_.append(line);
    buffer_.push_back('\n');
    return std::nullopt;
}

std::optional<Statement> StatementSplitter::finish() {
    if (firstLine_ == 0) {
        return std::nullopt;
    }
    return take({});
}

} // namespace zsql
