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
    // Deeper statements are refused: every later stage walks the tree recursively, and SQLite
    // limits the depth of what it is given (see Level for what each construct costs). Chains
    // of operators count one level however long: the writer puts them into one call (or
    // balanced parentheses), so they stay far below it.
    static constexpr int kMaxNesting = 100;
    // A run of one associative operator longer than this is built as a balanced tree; a
    // shorter one keeps Oracle's left-to-right shape.
    static constexpr std::size_t kBalancedFrom = 32;
    // Operands of a chain kept left to right (- and /, mixed operators): the later stages
    // recurse down it, so its length is bounded too.
    static constexpr std::size_t kMaxChain = 2000;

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
    // One level of recursion of the rules, refused past kMaxNesting. A level costs what its
    // translation costs SQLite's parser, whose stack holds about a hundred levels of
    // parentheses but only some thirty nested calls: `weight` levels of parentheses.
    class Level {
    public:
        explicit Level(Parser &parser, int weight = 1);
        ~Level();
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;

    private:
        Parser &parser_;
        int weight_;
    };
    // What a construct costs, in levels of parentheses, beyond the level of each expression
    // inside it (measured against SQLite's parser stack, with the calls the writer adds).
    static constexpr int kCallWeight = 3;           // f(...): 4 in all with its argument
    static constexpr int kCaseWeight = 5;           // CASE and DECODE: 6 in all
    static constexpr int kPrefixWeight = 3;         // NOT, a sign
    static constexpr int kQueryWeight = 7;          // a subquery
    static constexpr int kScalarQueryWeight = 7;    // (SELECT ...) as a value: 15 in all
    static constexpr int kConditionQueryWeight = 3; // EXISTS, IN (SELECT ...): 11 in all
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
    StatementPtr mergeStatement(); // ParserMerge.cpp
    void assignment(std::vector<Assignment> &into);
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
    void rowLimits(Query &q);             // OFFSET ... ROWS, FETCH FIRST ... ROWS ONLY
    void rowCountValue(ExprPtr &e) const; // a number (a negative one folded) or a bind
    // Moves the conjuncts of `where` that bound ROWNUM by a constant or a bind into `bounds`;
    // `where` becomes null when nothing else is left.
    static void takeRownumBounds(ExprPtr &where, std::vector<RownumBound> &bounds);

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
    std::unique_ptr<Window> window(); // OVER's parenthesis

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
