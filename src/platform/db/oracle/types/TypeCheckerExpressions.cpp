// Typing rules of conditions, operators, CASE and the builtin functions, after Oracle's
// implicit conversion rules (SQL Language Reference, "Data Type Comparison Rules" and the
// functions' own pages).
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Builtins.h"
#include "platform/db/oracle/resolve/Catalog.h"
#include "platform/db/oracle/types/TypeChecker.h"

namespace zdb::oracle {
namespace {

[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
}

const char *typeName(OraType t) {
    switch (t) {
    case OraType::Number:
        return "NUMBER";
    case OraType::Text:
        return "CHAR";
    case OraType::Date:
        return "DATE";
    case OraType::Unknown:
        break;
    }
    return "NULL";
}

// Whether a format of TO_CHAR/TRUNC/ROUND is a date format rather than a number format.
bool isDateFormat(const Expr &fmt) {
    if (fmt.kind != ExprKind::String) {
        return false;
    }
    const std::string f = upperName(fmt.text);
    for (const char *element :
         {"DD", "MM", "YY", "RR", "HH", "SS", "MON", "DAY", "DY", "Q", "WW", "J", "CC", "I"}) {
        if (f.find(element) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isCondition(const Expr &e) {
    switch (e.kind) {
    case ExprKind::Like:
    case ExprKind::IsNull:
    case ExprKind::Between:
    case ExprKind::InList:
    case ExprKind::InQuery:
    case ExprKind::Exists:
        return true;
    case ExprKind::Unary:
        return e.op == Op::Not;
    case ExprKind::Binary:
        return isComparison(e.op) || e.op == Op::And || e.op == Op::Or;
    default:
        return false;
    }
}

void TypeChecker::setTarget(Expr &e, OraType target) {
    if (target == OraType::Unknown || e.type == target) {
        return;
    }
    if ((e.type == OraType::Date && target == OraType::Number) ||
        (e.type == OraType::Number && target == OraType::Date)) {
        error(e.span, std::string("ORA-00932: inconsistent datatypes: expected ") +
                          typeName(target) + " got " + typeName(e.type));
    }
    e.target = target;
}

void TypeChecker::convert(Expr &e, OraType target) {
    value(e);
    setTarget(e, target);
}

void TypeChecker::compare(Expr &a, Expr &b) {
    const OraType t = comparisonType(value(a), value(b), SourceSpan::cover(a.span, b.span));
    for (Expr *side : {&a, &b}) {
        setTarget(*side, t);
        side->comparedAsText = t == OraType::Text && side->type == OraType::Unknown;
    }
}

void TypeChecker::condition(Expr &e) {
    if (!isCondition(e)) {
        error(e.span, "ORA-00920: invalid relational operator");
    }
    e.type = OraType::Unknown;
    switch (e.kind) {
    case ExprKind::Unary:
        condition(*e.args[0]);
        return;
    case ExprKind::Binary:
        if (e.op == Op::And || e.op == Op::Or) {
            condition(*e.args[0]);
            condition(*e.args[1]);
        } else {
            compare(*e.args[0], *e.args[1]);
        }
        return;
    case ExprKind::Like:
        for (ExprPtr &a : e.args) {
            convert(*a, OraType::Text);
        }
        return;
    case ExprKind::IsNull:
        value(*e.args[0]);
        return;
    case ExprKind::Between:
    case ExprKind::InList: {
        OraType t = value(*e.args[0]);
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            t = comparisonType(t, value(*e.args[i]), e.args[i]->span);
        }
        for (ExprPtr &a : e.args) {
            setTarget(*a, t);
            a->comparedAsText = t == OraType::Text && a->type == OraType::Unknown;
        }
        return;
    }
    case ExprKind::InQuery: {
        const OraType v = value(*e.args[0]);
        query(*e.query);
        if (e.query->columns.size() != 1) {
            error(e.query->span, "ORA-00913: too many values");
        }
        const OraType t = comparisonType(v, e.query->columns[0].type, e.span);
        setTarget(*e.args[0], t);
        for (auto &b : e.query->blocks) {
            setTarget(*b->items[0].expr, t);
        }
        return;
    }
    case ExprKind::Exists:
        query(*e.query);
        return;
    default:
        return;
    }
}

OraType TypeChecker::value(Expr &e) {
    if (isCondition(e)) {
        error(e.span, "ORA-00936: missing expression (a condition stands where a value is "
                      "expected)");
    }
    OraType t = OraType::Unknown;
    switch (e.kind) {
    case ExprKind::Number:
        t = OraType::Number;
        break;
    case ExprKind::String:
        t = OraType::Text;
        break;
    case ExprKind::DateLiteral:
    case ExprKind::Sysdate:
        t = OraType::Date;
        break;
    case ExprKind::Name:
        switch (e.binding) {
        case Binding::Column:
            t = e.source->columns[static_cast<std::size_t>(e.column)].type;
            break;
        case Binding::Rowid:
            t = OraType::Text;
            break;
        case Binding::Routine:
            t = e.routine->returnType;
            break;
        case Binding::Sequence:
            t = OraType::Number;
            break;
        default:
            break;
        }
        break;
    case ExprKind::Unary:
        convert(*e.args[0], OraType::Number);
        t = OraType::Number;
        break;
    case ExprKind::Binary:
        t = arithmetic(e);
        break;
    case ExprKind::ScalarQuery:
        query(*e.query);
        t = e.query->columns.front().type;
        break;
    case ExprKind::Call:
        t = call(e);
        break;
    case ExprKind::Case:
        t = caseExpression(e);
        break;
    default: // NULL, binds
        break;
    }
    e.type = t;
    return t;
}

OraType TypeChecker::arithmetic(Expr &e) {
    Expr &a = *e.args[0];
    Expr &b = *e.args[1];
    if (e.op == Op::Concat) {
        convert(a, OraType::Text);
        convert(b, OraType::Text);
        return OraType::Text;
    }
    // text in arithmetic is read as a number
    auto numeric = [](OraType t) { return t == OraType::Text ? OraType::Number : t; };
    const OraType ta = numeric(value(a));
    const OraType tb = numeric(value(b));
    const bool da = ta == OraType::Date;
    const bool db = tb == OraType::Date;
    switch (e.op) {
    case Op::Add:
        if (da && db) {
            error(e.span, "ORA-00975: date + date not allowed");
        }
        if (da || db) {
            setTarget(da ? b : a, OraType::Number);
            return OraType::Date;
        }
        break;
    case Op::Sub:
        if (da && db) {
            return OraType::Number;
        }
        if (da) {
            setTarget(b, OraType::Number);
            return OraType::Date;
        }
        if (db) {
            if (ta == OraType::Number) {
                error(e.span, "ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
            }
            return OraType::Number; // an untyped bind minus a date: read as a date
        }
        break;
    default: // * and /
        if (da || db) {
            error((da ? a : b).span, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        }
        break;
    }
    setTarget(a, OraType::Number);
    setTarget(b, OraType::Number);
    return OraType::Number;
}

OraType TypeChecker::common(std::vector<Expr *> values, SourceSpan at) {
    OraType t = OraType::Unknown;
    for (Expr *v : values) {
        const OraType vt = value(*v);
        if (vt == OraType::Unknown) {
            continue;
        }
        if (t != OraType::Unknown && vt != t) {
            error(v->span.length ? v->span : at,
                  std::string("ORA-00932: inconsistent datatypes: expected ") + typeName(t) +
                      " got " + typeName(vt));
        }
        t = vt;
    }
    for (Expr *v : values) {
        setTarget(*v, t);
    }
    return t;
}

OraType TypeChecker::caseExpression(Expr &e) {
    // args: [operand] (when, then)... [else]
    const std::size_t first = e.hasOperand ? 1 : 0;
    const std::size_t end = e.hasElse ? e.args.size() - 1 : e.args.size();
    if (e.hasOperand) {
        OraType t = value(*e.args[0]);
        for (std::size_t w = first; w < end; w += 2) {
            t = comparisonType(t, value(*e.args[w]), e.args[w]->span);
        }
        setTarget(*e.args[0], t);
        for (std::size_t w = first; w < end; w += 2) {
            setTarget(*e.args[w], t);
            e.args[w]->comparedAsText = t == OraType::Text && e.args[w]->type == OraType::Unknown;
        }
    } else {
        for (std::size_t w = first; w < end; w += 2) {
            condition(*e.args[w]);
        }
    }
    std::vector<Expr *> results;
    for (std::size_t w = first; w < end; w += 2) {
        results.push_back(e.args[w + 1].get());
    }
    if (e.hasElse) {
        results.push_back(e.args.back().get());
    }
    return common(std::move(results), e.span);
}

OraType TypeChecker::call(Expr &e) {
    if (e.binding == Binding::Builtin) {
        return builtin(e);
    }
    // Arguments take the routine's parameter types, as PL/SQL converts them on the call.
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const bool declared = e.routine && i < e.routine->parameters.size();
        convert(*e.args[i], declared ? e.routine->parameters[i] : OraType::Unknown);
    }
    return e.routine ? e.routine->returnType : OraType::Unknown;
}

OraType TypeChecker::decode(Expr &e) {
    // DECODE(expr, search, result [, search, result]... [, default])
    Expr &subject = *e.args[0];
    const OraType te = value(subject);
    const std::size_t n = e.args.size();
    const bool hasDefault = (n - 1) % 2 == 1;
    const std::size_t pairsEnd = hasDefault ? n - 1 : n;
    // Compared in the type of the first search (its own if that is NULL).
    OraType searchType = value(*e.args[1]);
    if (searchType == OraType::Unknown) {
        searchType = te;
    }
    for (std::size_t s = 3; s < pairsEnd; s += 2) {
        value(*e.args[s]);
    }
    setTarget(subject, searchType);
    for (std::size_t s = 1; s < pairsEnd; s += 2) {
        setTarget(*e.args[s], searchType);
    }
    // Returns the first result's type; a NULL first result makes it text.
    Expr &first = *e.args[2];
    OraType resultType = value(first);
    if (first.kind == ExprKind::Null) {
        resultType = OraType::Text;
    }
    for (std::size_t r = 2; r < n; r += 2) {
        if (r != 2) {
            value(*e.args[r]);
        }
        setTarget(*e.args[r], resultType);
    }
    if (hasDefault) {
        convert(*e.args.back(), resultType);
    }
    return resultType;
}

OraType TypeChecker::builtin(Expr &e) {
    auto &args = e.args;
    auto all = [&](OraType t, std::size_t from = 0) {
        for (std::size_t i = from; i < args.size(); ++i) {
            convert(*args[i], t);
        }
    };
    switch (static_cast<Builtin>(e.builtin)) {
    case Builtin::Nvl: {
        const OraType ta = value(*args[0]);
        const OraType t = ta != OraType::Unknown ? ta : value(*args[1]);
        if (ta != OraType::Unknown) {
            convert(*args[1], t);
        }
        return t;
    }
    case Builtin::Nvl2: {
        value(*args[0]);
        const OraType tb = value(*args[1]);
        const OraType t = tb != OraType::Unknown ? tb : value(*args[2]);
        if (tb != OraType::Unknown) {
            convert(*args[2], t);
        }
        return t;
    }
    case Builtin::Decode:
        return decode(e);
    case Builtin::Coalesce:
    case Builtin::Nullif: {
        std::vector<Expr *> values;
        for (ExprPtr &a : args) {
            values.push_back(a.get());
        }
        return common(std::move(values), e.span);
    }
    case Builtin::Upper:
    case Builtin::Lower:
    case Builtin::Trim:
    case Builtin::Ltrim:
    case Builtin::Rtrim:
    case Builtin::Replace:
    case Builtin::Concat:
        all(OraType::Text);
        return OraType::Text;
    case Builtin::Length:
        all(OraType::Text);
        return OraType::Number;
    case Builtin::Substr:
        convert(*args[0], OraType::Text);
        all(OraType::Number, 1);
        return OraType::Text;
    case Builtin::Instr:
        convert(*args[0], OraType::Text);
        convert(*args[1], OraType::Text);
        all(OraType::Number, 2);
        return OraType::Number;
    case Builtin::Lpad:
    case Builtin::Rpad:
        convert(*args[0], OraType::Text);
        convert(*args[1], OraType::Number);
        all(OraType::Text, 2);
        return OraType::Text;
    case Builtin::ToChar: {
        const OraType t = value(*args[0]);
        if (args.size() == 1) {
            if (t == OraType::Unknown) {
                setTarget(*args[0], OraType::Text);
            }
            return OraType::Text;
        }
        convert(*args[1], OraType::Text);
        if (t == OraType::Text || t == OraType::Unknown) {
            if (args[1]->kind != ExprKind::String) {
                error(args[0]->span, "TO_CHAR of an untyped value with a computed format is "
                                     "not supported on the embedded database");
            }
            setTarget(*args[0], isDateFormat(*args[1]) ? OraType::Date : OraType::Number);
        }
        return OraType::Text;
    }
    case Builtin::ToNumber:
        convert(*args[0], OraType::Number);
        return OraType::Number;
    case Builtin::ToDate:
        if (value(*args[0]) != OraType::Unknown) {
            setTarget(*args[0], OraType::Text);
        }
        all(OraType::Text, 1);
        return OraType::Date;
    case Builtin::Trunc:
    case Builtin::Round: {
        OraType t = value(*args[0]);
        if (t == OraType::Unknown) {
            if (args.size() < 2 || !isDateFormat(*args[1])) {
                error(args[0]->span, "TRUNC/ROUND of an untyped value: convert it first with "
                                     "TO_DATE or TO_NUMBER");
            }
            t = OraType::Date;
        }
        if (t == OraType::Date) {
            setTarget(*args[0], OraType::Date);
            all(OraType::Text, 1);
            return OraType::Date;
        }
        setTarget(*args[0], OraType::Number);
        all(OraType::Number, 1);
        return OraType::Number;
    }
    case Builtin::Mod:
    case Builtin::Abs:
    case Builtin::Sign:
    case Builtin::Ceil:
    case Builtin::Floor:
        all(OraType::Number);
        return OraType::Number;
    case Builtin::Greatest:
    case Builtin::Least: {
        OraType t = OraType::Unknown;
        for (ExprPtr &a : args) {
            const OraType at = value(*a);
            if (t == OraType::Unknown) {
                t = at;
            }
        }
        for (ExprPtr &a : args) {
            setTarget(*a, t);
        }
        return t;
    }
    case Builtin::AddMonths:
        convert(*args[0], OraType::Date);
        convert(*args[1], OraType::Number);
        return OraType::Date;
    case Builtin::MonthsBetween:
        all(OraType::Date);
        return OraType::Number;
    case Builtin::LastDay:
        all(OraType::Date);
        return OraType::Date;
    case Builtin::Count:
        for (ExprPtr &a : args) {
            value(*a);
        }
        return OraType::Number;
    case Builtin::Sum:
    case Builtin::Avg:
        all(OraType::Number);
        return OraType::Number;
    case Builtin::Min:
    case Builtin::Max:
        return value(*args[0]);
    }
    return OraType::Unknown;
}

} // namespace zdb::oracle
