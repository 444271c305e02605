// Expression nodes of the Oracle subset. The parser fills the syntax part of a node; name
// resolution and type inference annotate the same node (the fields below the line), which
// the SQL writer then reads. Every node carries the span of its text in the statement.
#pragma once

#include "platform/db/oracle/OraType.h"
#include "platform/db/oracle/lexer/SourceSpan.h"

#include <memory>
#include <string>
#include <vector>

namespace zdb::oracle {

struct Query;
struct FromItem;
struct Window;
struct RoutineInfo;
struct SequenceInfo;

// A name as written: unquoted names are upper-cased, quoted ones kept exactly.
struct Identifier {
    std::string name;
    bool quoted = false;
    SourceSpan span;
};

enum class ExprKind {
    Null,        // NULL, and the empty literal '' (Oracle's '' is NULL)
    Number,      // text: the literal as written
    String,      // text: the value, never empty
    DateLiteral, // text: the value of DATE 'YYYY-MM-DD'
    Bind,        // text: the parameter name, upper-cased unless all digits (":1" stays "1")
    Name,        // parts: a column, a routine without arguments, seq.NEXTVAL, ROWID
    Star,        // parts: qualifier of t.* (empty for *); select lists and COUNT(*)
    Unary,       // op Neg, Plus or Not; args[0]
    Binary,      // op arithmetic, Concat, comparison, And, Or; args[0], args[1]
    Like,        // args: value, pattern [, escape]; negated
    IsNull,      // args[0]; negated
    Between,     // args: value, low, high; negated
    InList,      // args: value, item...; negated
    InQuery,     // args[0] value; query; negated
    Exists,      // query
    ScalarQuery, // query: one column, at most one row
    Call,        // parts: function name; args; distinct; star for COUNT(*)
    Case,        // args: [operand] (when, then)... [else]; hasOperand, hasElse
    Sysdate,
    Rownum,           // in a select list or ORDER BY; bounds in WHERE become RownumBound
    Level,            // LEVEL of a hierarchical query
    Prior,            // PRIOR args[0], in CONNECT BY
    ConnectByRoot,    // CONNECT_BY_ROOT args[0]
    SysConnectByPath, // SYS_CONNECT_BY_PATH(args[0], args[1]: a text literal)
};

enum class Op {
    None,
    Neg,
    Plus,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
};

// What a Name or Call turned out to be, once resolved.
enum class Binding {
    Unresolved,
    Column,   // source, column
    Rowid,    // source
    Builtin,  // builtin: an Oracle function the dialect implements
    Routine,  // routine: a host routine from the runtime's registry
    Sequence, // sequence; nextval tells NEXTVAL from CURRVAL
};

struct Expr {
    ExprKind kind;
    SourceSpan span;
    Op op = Op::None;
    std::string text;
    std::vector<Identifier> parts;
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Query> query;
    std::unique_ptr<Window> over; // a Call used as an analytic function: OVER (...)
    bool negated = false;         // NOT LIKE, IS NOT NULL, NOT BETWEEN, NOT IN
    bool outerJoin = false;       // a Name marked with (+)
    bool distinct = false;        // COUNT(DISTINCT x)
    bool star = false;            // COUNT(*)
    bool hasOperand = false;      // CASE x WHEN ...
    bool hasElse = false;
    // Levels of nesting from here down, subqueries included, as the parser counts them (a
    // chain of operators counts once, see Parser::chain); the parser keeps it within its
    // nesting limit.
    int height = 1;

    // ---- filled by name resolution
    Binding binding = Binding::Unresolved;
    const FromItem *source = nullptr; // Column, Rowid
    int column = -1;                  // index into source->columns
    int builtin = -1;                 // Builtin: index into the builtin table
    const RoutineInfo *routine = nullptr;
    const SequenceInfo *sequence = nullptr;
    bool nextval = false;
    bool aggregate = false; // a Call of an aggregate function

    // ---- filled by type inference
    OraType type = OraType::Unknown; // of the value; Unknown for NULL, binds and conditions
    // The type the parent needs this value in (Oracle's implicit conversion); Unknown: as
    // it is. The SQL writer converts every value whose type differs from its target.
    OraType target = OraType::Unknown;
    // A bind compared with text: holding a number, it would make Oracle convert the other
    // side instead, which the writer cannot do without losing the text column's index; it
    // is refused at run time rather than compared differently.
    bool comparedAsText = false;

    Expr(ExprKind k, SourceSpan s)
        : kind(k)
        , span(s) {}
    ~Expr();
    Expr(const Expr &) = delete;
    Expr &operator=(const Expr &) = delete;
};

using ExprPtr = std::unique_ptr<Expr>;

bool isComparison(Op op);

} // namespace zdb::oracle
