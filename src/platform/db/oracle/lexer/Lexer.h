// The tokenizer. scanToken() is a pure function over the text: the kind and length of the
// token that starts at a position, read from a character-class table. tokenize() runs it
// over a whole statement, drops blanks and comments (the program tags and marker lines
// such as /* Clausula WHERE */ are comments) and looks words up in the keyword table.
#pragma once

#include "platform/db/oracle/lexer/Token.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace zdb::oracle {

struct TokenShape {
    TokenKind kind;
    std::size_t length; // bytes; at least 1 unless kind is End
};

TokenShape scanToken(std::string_view text, std::size_t pos);

// Tokens of the statement, ending with one End token. Throws TranslationError for a
// character that starts no token or an unterminated literal or comment.
std::vector<Token> tokenize(std::string_view text);

// The value of a String token: the text between the quotes, doubled quotes made single.
std::string unquoteString(std::string_view tokenText);
// The name of a QuotedIdentifier token: between the quotes, doubled quotes made single.
std::string unquoteIdentifier(std::string_view tokenText);

} // namespace zdb::oracle
