// Type inference: the Oracle type of every value of a resolved statement (NUMBER, text,
// DATE, or unknown for NULL and binds), the types of result columns, also computed ones,
// and Oracle's implicit conversions, recorded as each value's target type: text against
// a number compares as a number, text against a date as a date through the session's
// format, || and LIKE work on text, date +/- number is a date, date - date a number. Type
// clashes Oracle refuses (date + date, a date against a number) are errors here.
#pragma once

#include "platform/db/oracle/ast/Statement.h"

#include <map>
#include <string>

namespace zdb::oracle {

// The types of the values about to be bound, by upper-case bind name, for a target that
// types its statements before they run; a bind not listed stays untyped.
using BindTypes = std::map<std::string, OraType, std::less<>>;

class TypeChecker {
public:
    TypeChecker() = default;
    explicit TypeChecker(const BindTypes *binds)
        : binds_(binds) {}
    void check(Statement &statement);

    // The type both sides of a comparison are brought to (ORA-00932 for a date against a
    // number). Unknown when neither side has a type.
    static OraType comparisonType(OraType a, OraType b, SourceSpan at);
    // The name Oracle's ORA-00932 gives a type ("NUMBER", "CHAR", "DATE", "NULL").
    static const char *typeName(OraType t);

private:
    void statement(Statement &s);
    void query(Query &q);
    void block(QueryBlock &b);
    void fromItem(FromItem &item);

    // expressions (TypeCheckerExpressions.cpp)
    OraType value(Expr &e);                         // a value; fills e.type
    void condition(Expr &e);                        // a condition (WHERE, ON, HAVING, WHEN)
    void convert(Expr &e, OraType target);          // types e as a value, then setTarget
    static void setTarget(Expr &e, OraType target); // ORA-00932 for a date/number clash
    void compare(Expr &a, Expr &b);                 // types and converts a comparison's two sides
    OraType arithmetic(Expr &e);
    OraType call(Expr &e);
    OraType builtin(Expr &e); // TypeCheckerBuiltins.cpp, by the builtin's own type rule
    class BuiltinTypes;       // what the type rules see of the checker
    OraType caseExpression(Expr &e);
    OraType common(std::vector<Expr *> values, SourceSpan at); // CASE/COALESCE results

    const BindTypes *binds_ = nullptr;
};

bool isCondition(const Expr &e);

} // namespace zdb::oracle
