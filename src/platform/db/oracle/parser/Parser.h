// The parser of the Oracle subset: tokens in, one statement's syntax tree out. A construct
// outside the subset is an error that names it and points at it; nothing is skipped
// silently. Recursive descent, one method per grammar rule; the rules are split over
// Parser*.cpp by area (statements, queries, expressions, DDL).
#pragma once

#include "platform/db/oracle/ast/Statement.h"
#include "platform/db/oracle/lexer/Token.h"

#include <string_view>
#include <vector>

namespace zdb::oracle {

class Parser {
public:
    explicit Parser(std::string_view text);

    // The whole text as one statement. A SQL statement may end in one ';'; a PL/SQL block
    // ends in END;. Throws TranslationError.
    StatementPtr parseStatement();

    // A lone expression (for tests and defaults).
    ExprPtr parseStandaloneExpression();

private:
    // ---- tokens
    const Token &peek(std::size_t ahead = 0) const;
    const Token &advance();
    bool atKeyword(Keyword k, std::size_t ahead = 0) const;
    bool atKind(TokenKind k, std::size_t ahead = 0) const;
    // A word that is no keyword of the table, e.g. NONE.
    bool atWord(std::string_view upper, std::size_t ahead = 0) const;
    bool acceptKeyword(Keyword k);
    bool acceptKind(TokenKind k);
    const Token &expectKeyword(Keyword k, const char *message);
    const Token &expectKind(TokenKind k, const char *message);
    std::string_view textOf(const Token &t) const;
    std::string_view textOf(SourceSpan s) const;
    SourceSpan spanFrom(SourceSpan start) const; // start .. end of the last token read
    bool atIdentifier() const;
    Identifier identifier(const char *what);
    std::vector<Identifier> dottedName(const char *what);
    [[noreturn]] void fail(const Token &at, const std::string &message) const;
    [[noreturn]] void unsupported(SourceSpan at, const std::string &construct) const;
    void expectEnd();

    // ---- statements (Parser.cpp)
    StatementPtr statement();
    StatementPtr insertStatement();
    StatementPtr updateStatement();
    StatementPtr deleteStatement();
    StatementPtr block();
    StatementPtr blockStatement();
    StatementPtr setRole();
    StatementPtr alterSession();
    FromItem dmlTarget();

    // ---- queries (ParserQuery.cpp)
    std::unique_ptr<Query> query();
    std::unique_ptr<QueryBlock> queryBlock();
    std::unique_ptr<QueryBlock> setOperand();
    SelectItem selectItem();
    void fromList(std::vector<FromItem> &from);
    FromItem fromItem();
    std::optional<Identifier> implicitAlias();
    OrderItem orderItem();

    // ---- expressions (ParserExpressions.cpp)
    ExprPtr expression();
    ExprPtr orCondition();
    ExprPtr andCondition();
    ExprPtr notCondition();
    ExprPtr comparison();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr nameOrCall();
    ExprPtr caseExpression();
    ExprPtr parenthesized();
    void callArguments(Expr &call);

    // ---- DDL (ParserDdl.cpp)
    StatementPtr create();
    StatementPtr createTable(SourceSpan start);
    StatementPtr createIndex(SourceSpan start, bool unique);
    StatementPtr createSequence(SourceSpan start);
    StatementPtr drop();
    TypeSpec typeSpec();
    ColumnDefinition columnDefinition();
    TableConstraint tableConstraint();
    std::vector<Identifier> columnList();
    long long signedInteger(const char *what);

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

// Convenience: Parser(text).parseStatement().
StatementPtr parseStatement(std::string_view text);

} // namespace zdb::oracle
