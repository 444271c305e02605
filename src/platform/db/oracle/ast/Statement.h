// Statements of the subset: queries, DML, anonymous PL/SQL blocks of calls and DML, session
// and transaction commands, and the DDL the host database is built with.
#pragma once

#include "platform/db/oracle/ast/Query.h"

namespace zdb::oracle {

enum class StatementKind {
    Select,
    Insert,
    Update,
    Delete,
    Merge,
    Call, // a procedure call inside a PL/SQL block
    Block,
    SetRole,
    AlterSession,
    Commit,
    Rollback,
    Savepoint,  // SAVEPOINT name
    RollbackTo, // ROLLBACK TO [SAVEPOINT] name
    CreateTable,
    CreateIndex,
    CreateSequence,
    Drop,
};

struct Statement {
    StatementKind kind;
    SourceSpan span;
    explicit Statement(StatementKind k)
        : kind(k) {}
    virtual ~Statement() = default;
};

using StatementPtr = std::unique_ptr<Statement>;

struct SelectStatement : Statement {
    SelectStatement()
        : Statement(StatementKind::Select) {}
    std::unique_ptr<Query> query;
};

struct InsertStatement : Statement {
    InsertStatement()
        : Statement(StatementKind::Insert) {}
    FromItem target;                 // a Table item
    std::vector<Identifier> columns; // empty: every column in table order
    std::vector<ExprPtr> values;     // VALUES (...)
    std::unique_ptr<Query> query;    // or INSERT ... SELECT
    std::vector<int> targetColumns;  // filled by resolution: index per value
};

struct Assignment {
    Identifier column;
    ExprPtr value;
    int targetColumn = -1; // filled by resolution
};

struct UpdateStatement : Statement {
    UpdateStatement()
        : Statement(StatementKind::Update) {}
    FromItem target;
    std::vector<Assignment> assignments;
    ExprPtr where;
    std::vector<RownumBound> rownumBounds;
};

struct DeleteStatement : Statement {
    DeleteStatement()
        : Statement(StatementKind::Delete) {}
    FromItem target;
    ExprPtr where;
    std::vector<RownumBound> rownumBounds;
};

// MERGE INTO target USING source ON (condition) WHEN MATCHED THEN UPDATE ... WHEN NOT MATCHED
// THEN INSERT ...; either branch may be missing.
struct MergeStatement : Statement {
    MergeStatement()
        : Statement(StatementKind::Merge) {}
    FromItem target; // a Table item
    FromItem source; // a Table or Subquery item
    ExprPtr on;
    bool matched = false; // WHEN MATCHED THEN UPDATE
    std::vector<Assignment> assignments;
    ExprPtr updateWhere;
    bool notMatched = false; // WHEN NOT MATCHED THEN INSERT
    std::vector<Identifier> columns;
    std::vector<ExprPtr> values;
    ExprPtr insertWhere;
    std::vector<int> targetColumns; // filled by resolution: index per value
};

// name[(args)] as a statement of a PL/SQL block.
struct CallStatement : Statement {
    CallStatement()
        : Statement(StatementKind::Call) {}
    ExprPtr call; // a Call or a Name expression
};

struct BlockStatement : Statement {
    BlockStatement()
        : Statement(StatementKind::Block) {}
    std::vector<StatementPtr> statements; // Call, Insert, Update, Delete, nested Block
};

struct SetRoleStatement : Statement {
    SetRoleStatement()
        : Statement(StatementKind::SetRole) {}
    Identifier role;
    std::optional<Identifier> password;
};

struct AlterSessionStatement : Statement {
    AlterSessionStatement()
        : Statement(StatementKind::AlterSession) {}
    Identifier parameter;
    std::string value; // the literal's value
};

struct TransactionStatement : Statement {
    explicit TransactionStatement(StatementKind k)
        : Statement(k) {}
    std::optional<Identifier> savepoint; // Savepoint and RollbackTo
};

// A declared column type as written: NUMBER(10,2), VARCHAR2(60), CHAR(1), DATE.
struct TypeSpec {
    std::string name;   // upper case: NUMBER, VARCHAR2, CHAR, DATE, INTEGER, ...
    int precision = -1; // length for character types; -1 when not given
    int scale = -1;
    SourceSpan span;
    std::string text() const; // "NUMBER(10,2)"
};

struct ColumnDefinition {
    Identifier name;
    TypeSpec type;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    ExprPtr defaultValue;
    std::vector<Identifier> references; // REFERENCES [schema.]table
    std::optional<Identifier> referencesColumn;
    std::string referencedTable; // filled by resolution: its SQLite name
};

struct TableConstraint {
    enum class Kind { PrimaryKey, Unique, ForeignKey };
    Kind kind;
    std::optional<Identifier> name;
    std::vector<Identifier> columns;
    std::vector<Identifier> references; // [schema.]table
    std::vector<Identifier> referencedColumns;
    SourceSpan span;
    std::string referencedTable; // filled by resolution: its SQLite name
};

struct CreateTableStatement : Statement {
    CreateTableStatement()
        : Statement(StatementKind::CreateTable) {}
    std::vector<Identifier> name;
    std::vector<ColumnDefinition> columns;
    std::vector<TableConstraint> constraints;
};

struct CreateIndexStatement : Statement {
    CreateIndexStatement()
        : Statement(StatementKind::CreateIndex) {}
    bool unique = false;
    std::vector<Identifier> name;
    std::vector<Identifier> table;
    std::vector<Identifier> columns;
    std::vector<bool> descending;
    std::string tableName; // filled by resolution: its SQLite name
};

struct CreateSequenceStatement : Statement {
    CreateSequenceStatement()
        : Statement(StatementKind::CreateSequence) {}
    std::vector<Identifier> name;
    long long start = 1;
    long long increment = 1;
};

struct DropStatement : Statement {
    DropStatement()
        : Statement(StatementKind::Drop) {}
    enum class Object { Table, Index, Sequence };
    Object object = Object::Table;
    std::vector<Identifier> name;
    std::string tableName; // DROP TABLE: filled by resolution, its SQLite name
};

} // namespace zdb::oracle
