// The parser of the Oracle subset: tokens in, one statement's syntax tree out. A construct
// outside the subset is an error that names it and points at it; nothing is skipped
// silently. Recursive descent, one method per grammar rule; the rules are split over
// Parser*.cpp by area (statements, queries, expressions, DDL).
#pragma once

#include "platform/db/oracle/ast/Statement.h"
#include "platform/db/oracle/lexer/Token.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zdb::oracle {

class Parser {
public:
    // Deeper statements are refused: every later stage walks the tree recursively. SQLite
    // limits the depth of what it is given too, lower for nested calls (about 35) than for
    // parentheses (about 100); a statement within this limit may still meet its "parser
    // stack overflow", a clean error. Long runs of one associative
    // operator (a OR b OR ..., x || y || ..., 1 + 1 + ...) are built balanced and stay
    // far below it.
    static constexpr int kMaxNesting = 100;
    // A run of one associative operator longer than this is built as a balanced tree; a
    // shorter one keeps Oracle's left-to-right shape.
    static constexpr std::size_t kBalancedFrom = 32;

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

    // ---- nesting (ParserNesting.cpp)
    // One level of recursion of the rules, refused past kMaxNesting.
    class Level {
    public:
        explicit Level(Parser &parser);
        ~Level();
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;

    private:
        Parser &parser_;
    };
    // Sets e's height from its arguments (and `queryHeight` for a subquery it holds) and
    // refuses it when it reaches past the limit from the current level.
    ExprPtr grown(ExprPtr e, int queryHeight = 0);
    // Runs `parse` for a subquery and returns the levels it went down.
    template <typename F>
    auto measured(F parse, int &height);
    // Operands joined by one operator each, left to right: left-deep as Oracle reads them,
    // or balanced when all operators are the same associative one and the run is long.
    ExprPtr chain(std::vector<ExprPtr> operands, const std::vector<Op> &ops, bool associative);
    [[noreturn]] void tooDeep(SourceSpan at) const;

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
    int depth_ = 0; // levels of rule recursion open now
    int peak_ = 0;  // deepest level + height reached, for measuring subqueries
};

template <typename F>
auto Parser::measured(F parse, int &height) {
    const int saved = peak_;
    peak_ = depth_;
    auto result = parse();
    height = peak_ - depth_;
    peak_ = std::max(saved, peak_);
    return result;
}

// Convenience: Parser(text).parseStatement().
StatementPtr parseStatement(std::string_view text);

} // namespace zdb::oracle
