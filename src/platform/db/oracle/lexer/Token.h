// One token of an Oracle statement: its kind, its place in the text and, for words, the
// keyword it spells. The text itself stays in the statement; a token only points at it.
#pragma once

#include "platform/db/oracle/lexer/Keywords.h"
#include "platform/db/oracle/lexer/SourceSpan.h"

#include <cstdint>

namespace zdb::oracle {

enum class TokenKind : std::uint8_t {
    End,              // after the last token
    Word,             // unquoted identifier or keyword
    QuotedIdentifier, // "Região de Venda" (span includes the quotes)
    String,           // 'text' (span includes the quotes; '' inside is one quote)
    Number,           // 12, 1.5, .5, 1e3
    Bind,             // :name or :1 (span includes the colon)
    LParen,
    RParen,
    Comma,
    Dot,
    Semicolon,
    Plus,
    Minus,
    Star,
    Slash,
    Concat, // ||
    Eq,
    Ne, // <>, !=, ^=
    Lt,
    Le,
    Gt,
    Ge,
    Assign, // := (PL/SQL)
    // Produced by the scanner only; tokenize() skips or reports them.
    Space,
    Comment,
    Invalid,      // a character that starts no token
    Unterminated, // a string, quoted identifier or comment without its end
};

struct Token {
    TokenKind kind = TokenKind::End;
    Keyword keyword = Keyword::None; // for Word tokens
    bool reserved = false;           // a Word that Oracle reserves
    bool joins = false;              // a Word never taken as an implicit alias
    SourceSpan span;
};

} // namespace zdb::oracle
