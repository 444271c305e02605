// Queries: query blocks (SELECT ... FROM ... WHERE ... GROUP BY ... HAVING), joined by set
// operators and followed by an ORDER BY; and the FROM items they read. Resolution fills in
// what each FROM item and select item turned out to be.
#pragma once

#include "platform/db/oracle/ast/Expr.h"

#include <optional>

namespace zdb::oracle {

struct TableInfo;

// A column as a FROM item offers it, or as a query returns it.
struct ColumnInfo {
    std::string name; // exact: upper case unless it came from a quoted alias
    OraType type = OraType::Unknown;
};

enum class JoinKind {
    Comma, // FROM a, b: conditions in WHERE, (+) marks outer joins
    Inner, // [INNER] JOIN ... ON
    Left,  // LEFT [OUTER] JOIN ... ON
    Cross, // CROSS JOIN
    Right, // RIGHT [OUTER] JOIN ... ON
    Full,  // FULL [OUTER] JOIN ... ON
};

// A condition of WHERE comparing ROWNUM with a constant or a bind, taken out of the condition:
// Oracle numbers the rows as they pass WHERE, so such a condition only caps their count.
struct RownumBound {
    Op op = Op::Le; // as if written ROWNUM op value
    ExprPtr value;  // Number or Bind
    SourceSpan span;
};

struct FromItem {
    enum class Kind { Table, Subquery, Dual };
    Kind kind = Kind::Table;
    SourceSpan span;
    std::vector<Identifier> name;    // Table: [schema.]table
    std::unique_ptr<Query> subquery; // Subquery
    std::optional<Identifier> alias;
    JoinKind join = JoinKind::Comma; // how it joins the items before it
    ExprPtr on;                      // Inner, Left

    // ---- filled by name resolution
    const TableInfo *table = nullptr; // Table
    std::vector<ColumnInfo> columns;  // what it offers, in order
    std::string sqlAlias;             // unique within the statement
    bool rowidUsed = false;
};

struct SelectItem {
    ExprPtr expr; // may be a Star before resolution expands it
    std::optional<Identifier> alias;
    SourceSpan span;

    // ---- filled by name resolution
    std::string name; // the result column's name
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst; // NULLS FIRST / NULLS LAST as written
    SourceSpan span;

    // ---- filled by name resolution
    int position = 0; // 1-based select item it names (number, alias), 0 for an expression
};

// OVER (PARTITION BY ... ORDER BY ...) of an analytic function.
struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct QueryBlock {
    SourceSpan span;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<RownumBound> rownumBounds;
    ExprPtr startWith; // START WITH
    ExprPtr connectBy; // CONNECT BY: the block is hierarchical
    bool noCycle = false;
    std::vector<OrderItem> siblingsOrder; // ORDER SIBLINGS BY of the query

    // ---- filled by name resolution
    bool aggregate = false; // grouped, or aggregates in the select list or HAVING
};

enum class SetOp { UnionAll, Union, Minus, Intersect };

struct Query {
    SourceSpan span;
    std::vector<std::unique_ptr<QueryBlock>> blocks; // at least one
    std::vector<SetOp> ops;                          // between blocks, left to right
    std::vector<OrderItem> orderBy;
    ExprPtr offset; // OFFSET n ROWS
    ExprPtr fetch;  // FETCH FIRST n ROWS ONLY

    // ---- filled by name resolution and type inference
    std::vector<ColumnInfo> columns; // the result: names from the first block
};

} // namespace zdb::oracle
