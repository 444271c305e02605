// The rewrite to PostgreSQL: the same statement as the SQLite writer sees it, written where
// PostgreSQL differs. Names go to lower case (an unquoted Oracle name is stored so there), a
// package routine S.P.F is the function S."p$f", values are typed statically (NUMBER numeric,
// DATE timestamp(0), text in byte order), binds carry the type of the value bound, and
// Oracle's semantics come from the library's functions in the schema zelta_ora where
// PostgreSQL's own differ. Keys, references, sequences and the one-row check of a scalar
// subquery are the server's own; their errors are put in Oracle's words after the fact.
#pragma once

#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {

class PostgresSqlWriter final : public SqlWriter {
public:
    // The PostgreSQL name of an Oracle name ("ZELTA_FIS.EMPRESA" -> "zelta_fis"."empresa");
    // a name with lower-case letters (quoted in Oracle) has none and is refused.
    static std::string quotedName(const std::string &oracleName);
    // The PostgreSQL type of a declared Oracle column type.
    static std::string columnType(const TypeSpec &type);
    // The function a routine's qualified Oracle name maps to: SCHEMA.FN is schema.fn,
    // SCHEMA.PACKAGE.FN is schema."package$fn".
    static std::string routineFunction(const std::string &qualified);

protected:
    std::string_view runtime(RuntimeFunction f) const override;
    bool typedAtRun() const override { return false; }
    void extreme(bool largest, const Expr &e) override;
    std::string_view sameAs() const override { return " IS NOT DISTINCT FROM "; }
    // PostgreSQL drops a CHAR's blanks when it becomes text; Oracle keeps them.
    std::string paddedValue(const std::string &column, const ColumnDef &c) const override {
        return "rpad(CAST(" + column + " AS text), " + std::to_string(c.precision) + ")";
    }
    void dateArithmetic(const Expr &e) override;
    void decimalArithmetic(const Expr &e) override;
    std::string tableName(const std::string &sqlName) const override;
    std::string columnName(const std::string &name) const override;
    std::string routineName(const std::string &qualified) const override;
    std::string rowid(const std::string &alias) const override { return alias + ".ctid"; }
    std::string larger(const std::string &a, const std::string &b) const override {
        return "greatest(" + a + ", " + b + ")";
    }
    std::string smaller(const std::string &a, const std::string &b) const override {
        return "least(" + a + ", " + b + ")";
    }
    std::string wholeNumber(const std::string &x) const override {
        return "CAST(trunc(" + x + ") AS bigint)";
    }
    std::string realNumber(const std::string &x) const override {
        return "CAST(" + x + " AS double precision)";
    }
    std::string positionIn(const std::string &text, const std::string &part) const override {
        return "strpos(" + text + ", " + part + ")";
    }
    std::string limit(const std::string &cap) const override;
    // A LEFT JOIN's ON reads only the item before it after a comma: CROSS JOIN keeps every
    // earlier item in its reach.
    std::string_view innerJoin(bool outerFollow) const override {
        return outerFollow ? " CROSS JOIN " : ", ";
    }
    std::string rowNumber(const Expr &e) override;
    std::string raised(const std::string &message, OraType type) const override;
    void dateLiteral(const Expr &e) override;
    void bind(const Expr &e) override;
    void scalarQuery(const Expr &e) override;
    void runtimeConversion(const Expr &e, OraType to) override;
    bool orderedRecursion() const override { return false; }
    void createTable(const CreateTableStatement &s, Translation &t) override;
    std::string createIndex(const CreateIndexStatement &s) override;
    void createSequence(const CreateSequenceStatement &s, Translation &t) override;
    std::string drop(const DropStatement &s) override;
    void nextvalSteps(Translation &t) override;
    std::string currval(const std::string &sequence) const override;
    std::string setRole(const SetRoleStatement &s) override;
};

} // namespace zdb::oracle
