// The tokenizer: token shapes from the pure scanner, comments and marker lines skipped, and
// the errors that name a bad character or an unterminated literal by position.
#include "platform/db/oracle/lexer/Lexer.h"

#include "platform/db/oracle/lexer/TranslationError.h"

#include <gtest/gtest.h>

using namespace zdb::oracle;

namespace {

struct ShapeCase {
    const char *name;
    const char *text;
    TokenKind kind;
    std::size_t length;
};

TEST(LexerTest, ScansOneTokenAtTheStart) {
    const ShapeCase cases[] = {
        {"word", "codigo_empresa,", TokenKind::Word, 14},
        {"word with $ and #", "A$B#1 x", TokenKind::Word, 5},
        {"accented word", "REGIÃO x", TokenKind::Word, 7}, // Ã is two bytes
        {"quoted identifier", "\"Região de Venda\" x", TokenKind::QuotedIdentifier, 18},
        {"quoted identifier with doubled quote", "\"a\"\"b\"x", TokenKind::QuotedIdentifier, 6},
        {"string", "'09' ||", TokenKind::String, 4},
        {"string with doubled quote", "'d''Ávila'", TokenKind::String, 11},
        {"integer", "000000)", TokenKind::Number, 6},
        {"decimal", "1.5+", TokenKind::Number, 3},
        {"leading point", ".5 ", TokenKind::Number, 2},
        {"exponent", "1e-3 ", TokenKind::Number, 4},
        {"letter after digits ends the number", "12abc", TokenKind::Number, 2},
        {"named bind", ":CODIGO_EMPRESA)", TokenKind::Bind, 15},
        {"numbered bind", ":1 ", TokenKind::Bind, 2},
        {"assignment", ":= 1", TokenKind::Assign, 2},
        {"concatenation", "||'x'", TokenKind::Concat, 2},
        {"not equal <>", "<> 1", TokenKind::Ne, 2},
        {"not equal !=", "!= 1", TokenKind::Ne, 2},
        {"not equal ^=", "^= 1", TokenKind::Ne, 2},
        {"less or equal", "<=1", TokenKind::Le, 2},
        {"line comment", "-- x\ny", TokenKind::Comment, 4},
        {"block comment", "/*PRG# 351*/x", TokenKind::Comment, 12},
        {"blanks", " \t\r\n x", TokenKind::Space, 5},
        {"unterminated string", "'abc", TokenKind::Unterminated, 4},
        {"unterminated comment", "/* x", TokenKind::Unterminated, 4},
        {"lone bar", "| x", TokenKind::Invalid, 1},
        {"end", "", TokenKind::End, 0},
    };
    for (const ShapeCase &c : cases) {
        const TokenShape shape = scanToken(c.text, 0);
        EXPECT_EQ(shape.kind, c.kind) << c.name;
        EXPECT_EQ(shape.length, c.length) << c.name;
    }
}

TEST(LexerTest, SkipsCommentsAndMarkerLinesBetweenTokens) {
    const std::string sql = "SELECT * FROM (\nselect /*PRG# 351*/ 1 x from dual\n)\n"
                            "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"X\" -- end";
    std::vector<TokenKind> kinds;
    for (const Token &t : tokenize(sql)) {
        kinds.push_back(t.kind);
    }
    const std::vector<TokenKind> expected = {TokenKind::Word,
                                             TokenKind::Star,
                                             TokenKind::Word,
                                             TokenKind::LParen,
                                             TokenKind::Word,
                                             TokenKind::Number,
                                             TokenKind::Word,
                                             TokenKind::Word,
                                             TokenKind::Word,
                                             TokenKind::RParen,
                                             TokenKind::Word,
                                             TokenKind::Word,
                                             TokenKind::QuotedIdentifier,
                                             TokenKind::End};
    EXPECT_EQ(kinds, expected);
}

TEST(LexerTest, MarksKeywordsAndReservedWordsFromTheTable) {
    const std::vector<Token> tokens = tokenize("select Data, data_saida, nulls left");
    EXPECT_EQ(tokens[0].keyword, Keyword::Select);
    EXPECT_TRUE(tokens[0].reserved);
    EXPECT_EQ(tokens[1].keyword, Keyword::None) << "DATA is no keyword (DATE is)";
    EXPECT_EQ(tokens[3].keyword, Keyword::None);
    EXPECT_EQ(tokens[5].keyword, Keyword::Nulls);
    EXPECT_FALSE(tokens[5].reserved);
    EXPECT_TRUE(tokens[6].joins) << "LEFT never becomes an implicit alias";
}

TEST(LexerTest, UnquotesLiteralsAndNames) {
    EXPECT_EQ(unquoteString("'d''Ávila'"), "d'Ávila");
    EXPECT_EQ(unquoteString("''"), "");
    EXPECT_EQ(unquoteIdentifier("\"a\"\"b\""), "a\"b");
}

TEST(LexerTest, ErrorsPointAtTheOffendingText) {
    struct Case {
        const char *sql;
        const char *message;
        int line;
        int column;
    };
    const Case cases[] = {
        {"select 1 from dual where x = 'abc", "ORA-01756", 1, 30},
        {"select a\n  from t | u", "ORA-00911: invalid character", 2, 10},
        {"select \"abc from dual", "ORA-01740", 1, 8},
        {"select 1 /* open", "comment without its closing */", 1, 10},
    };
    for (const Case &c : cases) {
        try {
            tokenize(c.sql);
            ADD_FAILURE() << c.sql << ": no error";
        } catch (const TranslationError &e) {
            const TranslationError located = e.located(c.sql);
            EXPECT_NE(located.message().find(c.message), std::string::npos)
                << c.sql << ": " << located.what();
            EXPECT_EQ(located.line(), c.line) << c.sql;
            EXPECT_EQ(located.column(), c.column) << c.sql;
        }
    }
}

} // namespace
