// The rewrite: a resolved, typed statement to SQL with Oracle's meaning, SQLite's by default
// (the PostgreSQL writer overrides where its target differs). Values are
// converted where their target type asks (through the runtime's ora_* functions, chosen by
// type, since SQLite cannot tell a DATE from a NUMBER); (+) joins become LEFT JOINs
// (JoinPlanner); '' is NULL; || and LIKE go through the runtime; ordering puts NULLs where
// Oracle does; result columns carry Oracle's names. Conversions of constants and binds are
// written on the constant side of a comparison so that indexes keep working.
#pragma once

#include "platform/db/oracle/RuntimeFunction.h"
#include "platform/db/oracle/ast/Statement.h"
#include "platform/db/oracle/resolve/Catalog.h"
#include "platform/db/oracle/sqlgen/Translation.h"

#include <set>
#include <string>
#include <unordered_set>

namespace zdb::oracle {

class SqlWriter {
public:
    virtual ~SqlWriter() = default;
    Translation write(const Statement &statement);

protected:
    // What differs between the targets. The defaults write SQLite.
    virtual std::string_view runtime(RuntimeFunction f) const { return runtimeName(f); }
    virtual bool typedAtRun() const { return true; }           // binds carry their type at run time
    virtual std::string_view sameAs() const { return " IS "; } // NULL matches NULL
    // A CHAR(n) column read as a value: SQLite keeps its blanks as stored.
    virtual std::string paddedValue(const std::string &column, const ColumnDef &) const {
        return column;
    }
    // Date +/- number and date - date: SQLite's dates are day numbers already.
    virtual void dateArithmetic(const Expr &e);
    // + - * / on NUMBERs: SQLite folds a chain in one runtime call (its parser nests calls
    // only so deep).
    virtual void decimalArithmetic(const Expr &e) { chain(e); }
    // GREATEST/LEAST: SQLite's max/min of several values are NULL when any is.
    virtual void extreme(bool largest, const Expr &e) {
        emit(largest ? "max(" : "min(");
        arguments(e.args);
        emit(")");
    }
    // A table by its catalog name, a column, a host routine by its qualified Oracle name.
    virtual std::string tableName(const std::string &sqlName) const;
    virtual std::string columnName(const std::string &name) const;
    virtual std::string routineName(const std::string &qualified) const;
    virtual std::string rowid(const std::string &alias) const { return alias + ".rowid"; }
    virtual std::string larger(const std::string &a, const std::string &b) const {
        return "max(" + a + ", " + b + ")";
    }
    virtual std::string smaller(const std::string &a, const std::string &b) const {
        return "min(" + a + ", " + b + ")";
    }
    virtual std::string wholeNumber(const std::string &x) const { // toward zero
        return "CAST(" + x + " AS INTEGER)";
    }
    virtual std::string realNumber(const std::string &x) const { return "CAST(" + x + " AS REAL)"; }
    virtual std::string positionIn(const std::string &text, const std::string &part) const {
        return "instr(" + text + ", " + part + ")";
    }
    // What joins the items a (+) block joins without condition, before its LEFT JOINs
    // (`outerFollow`): SQLite's comma, whose items the joins' ON may all read.
    virtual std::string_view innerJoin(bool outerFollow) const {
        (void)outerFollow;
        return ", ";
    }
    // " LIMIT n", n being -1 for no limit.
    virtual std::string limit(const std::string &cap) const { return " LIMIT " + cap; }
    // A bound of ROWNUM, FETCH or OFFSET, as a number (SQLite takes what is bound).
    virtual std::string rowNumber(const Expr &e) { return text(e, false); }
    // An expression of `type` that fails the statement with `message`.
    virtual std::string raised(const std::string &message, OraType type) const;
    virtual void numberLiteral(const Expr &e);
    virtual void dateLiteral(const Expr &e);
    virtual void bind(const Expr &e);
    virtual void scalarQuery(const Expr &e);
    // A value whose type is known only when it runs, to `to`.
    virtual void runtimeConversion(const Expr &e, OraType to);
    virtual void createTable(const CreateTableStatement &s, Translation &t);
    virtual std::string createIndex(const CreateIndexStatement &s);
    virtual void createSequence(const CreateSequenceStatement &s, Translation &t);
    virtual std::string drop(const DropStatement &s);
    // The steps that advance each sequence NEXTVAL reads, before the statement.
    virtual void nextvalSteps(Translation &t);
    virtual std::string currval(const std::string &sequence) const;
    virtual std::string setRole(const SetRoleStatement &s);
    static std::string dotted(const std::vector<Identifier> &parts); // "A.B.C"
    // The name of a table's `ordinal`-th constraint (from 1) when the statement gives none.
    static std::string generatedConstraintName(const std::string &table, int ordinal);

    // statements (SqlWriterStatements.cpp)
    void statement(const Statement &s, Translation &t);
    std::string insert(const InsertStatement &s);
    std::string update(const UpdateStatement &s);
    std::string remove(const DeleteStatement &s);
    void merge(const MergeStatement &s, Translation &t); // SqlWriterMerge.cpp
    // A value stored into a column: converted, rounded to its scale, checked for its size.
    std::string assigned(const Expr &value, const ColumnDef &column, const std::string &table);

    // queries (SqlWriterQueries.cpp)
    void query(const Query &q, const std::vector<std::string> *names = nullptr);
    // alone: the query's only block, with no ORDER BY or row limits of its own
    void block(const QueryBlock &b, const std::vector<std::string> *names, bool alone);
    void from(const QueryBlock &b);
    void fromItem(const FromItem &item);
    void conjunction(const std::vector<const Expr *> &terms);

    // row limits (SqlWriterRowLimits.cpp)
    // The LIMIT count the ROWNUM bounds leave, -1 for none; empty when there are none.
    std::string rowCap(const std::vector<RownumBound> &bounds);
    std::string rowCount(const Expr &value, bool offset);   // of FETCH or OFFSET
    std::string bindCap(Op op, const std::string &v) const; // ROWNUM op v for a bind
    std::string smallerCap(const std::string &a, const std::string &b) const;
    void rowLimits(const Query &q);
    // FROM of a block whose rows are numbered before they are grouped or sorted.
    void cappedFrom(const QueryBlock &b, const std::string &cap);
    // WHERE of an UPDATE or DELETE bounded by ROWNUM.
    std::string cappedRows(const FromItem &target, const Expr *where, const std::string &cap);
    void conjunction(const std::vector<const Expr *> &terms, std::size_t first, std::size_t end);

    // expressions (SqlWriterExpressions.cpp)
    void value(const Expr &e);     // converted to e.target
    void condition(const Expr &e); // a condition
    void raw(const Expr &e);       // as it is
    void name(const Expr &e);
    void binary(const Expr &e);
    bool blankPaddedComparison(const Expr &e); // false: not a CHAR comparison, nothing written
    bool equalityRun(const Expr &e);  // false: no long OR run of column = literal, nothing written
    bool decidedLogic(const Expr &e); // false: constant terms do not decide it, nothing written
    void call(const Expr &e);
    void window(const Window &w); // OVER (...), NULLs placed as Oracle places them
    void builtin(const Expr &e);  // SqlWriterBuiltins.cpp, by the builtin's own emitter
    class BuiltinOutput;          // what the emitters see of the writer
    void function(RuntimeFunction f, std::initializer_list<const Expr *> args);
    void chain(const Expr &e); // a op b op c ... (arithmetic or ||) as one call
    static bool isDecimalArithmetic(const Expr &e); // + - * / on NUMBERs, not on dates
    void arguments(const std::vector<ExprPtr> &args, std::size_t from = 0);
    std::string text(const Expr &e, bool converted); // into a string of its own

    // hierarchical queries (SqlWriterHierarchy.cpp)
    struct Hierarchy {
        enum class Part { Outer, Anchor, Step }; // the block, START WITH's rows, CONNECT BY's
        const QueryBlock *block = nullptr;       // the hierarchical block being written
        const FromItem *item = nullptr;          // its FROM item, written as the hierarchy
        Part part = Part::Outer;
        bool prior = false; // writing PRIOR's operand: the item's columns are the parent's
        std::vector<const Expr *> carried; // CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH
    };
    // Makes b (with the ORDER BY of q) the current block; returns what to restore.
    Hierarchy enterHierarchy(const QueryBlock &b, const Query *q);
    void hierarchyTerm(const Expr &e); // LEVEL, PRIOR, CONNECT_BY_ROOT, SYS_CONNECT_BY_PATH
    void hierarchicalItem(const FromItem &item);
    // The recursive query of CONNECT BY may sort its queue (SQLite's ORDER BY there, which
    // gives the depth-first order); else each row carries its place in the order.
    virtual bool orderedRecursion() const { return true; }

    void emit(std::string_view s) { out_ += s; }
    std::string take() {
        std::string taken;
        taken.swap(out_);
        return taken;
    }

    std::string out_;
    bool outerMarksAllowed_ = false; // writing WHERE or a join of a comma-joined block
    bool rownumAllowed_ = false;     // writing a select list or ORDER BY
    bool windowsAllowed_ = false;    // the same, grouped or not
    bool nextvalAllowed_ = false;    // a single-row statement: INSERT VALUES, SELECT FROM DUAL
    std::set<std::string> nextvals_; // sequences whose NEXTVAL the statement reads
    std::vector<std::string> parameters_;
    std::unordered_set<const Expr *> logicSeen_; // AND/OR runs decidedLogic looked at
    bool asStored_ = false; // a CHAR(n) column is compared as stored, not read as a value
    struct Stored {         // sets asStored_ for a scope
        explicit Stored(SqlWriter &w)
            : w(w)
            , saved(w.asStored_) {
            w.asStored_ = true;
        }
        ~Stored() { w.asStored_ = saved; }
        Stored(const Stored &) = delete;
        Stored &operator=(const Stored &) = delete;
        SqlWriter &w;
        bool saved;
    };
    Hierarchy hierarchy_;
};

} // namespace zdb::oracle
