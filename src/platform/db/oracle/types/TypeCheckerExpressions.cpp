// Typing rules of conditions, operators, CASE and the builtin functions, after Oracle's
// implicit conversion rules (SQL Language Reference, "Data Type Comparison Rules" and the
// functions' own pages).
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Catalog.h"
#include "platform/db/oracle/types/TypeChecker.h"

namespace zdb::oracle {
namespace {

// Gives each expression its type from the bottom up, then sets conversion targets on the operands
// once their common type is known. A condition and a value are separate kinds here: condition and
// value each reject the other, and they call one another where the two nest, as in CASE WHEN or a
// comparison's sides. Comparisons let text give way to the other type, while CASE results must
// agree exactly. setTarget is the last step throughout, as it relies on the type that value has
// filled in.
[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
}

} // namespace

// NOT counts as a condition but the other unary operators are values; likewise AND, OR and
// comparisons are conditions while arithmetic and || are values.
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

// Needs e.type to be filled already. An Unknown target asks for nothing, and a matching type needs
// no conversion, so in both cases the target is left as it was. Text may go to any type, and an
// untyped NULL or bind takes the target as given; only DATE and NUMBER refuse each other.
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

// For :b = 'x' the bind is untyped and the literal is text, so the bind gets the target Text and
// is marked comparedAsText. In :b = 1 the common type is NUMBER and the mark is cleared.
void TypeChecker::compare(Expr &a, Expr &b) {
    const OraType t = comparisonType(value(a), value(b), SourceSpan::cover(a.span, b.span));
    for (Expr *side : {&a, &b}) {
        setTarget(*side, t);
        side->comparedAsText = t == OraType::Text && side->kind == ExprKind::Bind;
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
        // The common type is folded over all operands before any target is set, because a later
        // one can change it. For a text column IN ('1', 2), it is Text after the first item and
        // NUMBER after the second, so the column and '1' are both converted to numbers.
        OraType t = value(*e.args[0]);
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            t = comparisonType(t, value(*e.args[i]), e.args[i]->span);
        }
        for (ExprPtr &a : e.args) {
            setTarget(*a, t);
            a->comparedAsText = t == OraType::Text && a->kind == ExprKind::Bind;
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
        // The conversion is recorded on the select item of every branch, so that all rows of the
        // subquery come out in the compared type.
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
    case ExprKind::Rownum:
    case ExprKind::Level:
        t = OraType::Number;
        break;
    case ExprKind::Prior:
    case ExprKind::ConnectByRoot:
        t = value(*e.args[0]);
        break;
    case ExprKind::SysConnectByPath:
        convert(*e.args[0], OraType::Text);
        value(*e.args[1]);
        t = OraType::Text;
        break;
    case ExprKind::String:
        t = OraType::Text;
        break;
    case ExprKind::Bind:
        // With no bind types given, or none under this name, the bind stays Unknown and takes its
        // type from its surroundings through setTarget. The lookup is by upper-case name, as the
        // map's keys are.
        if (binds_) {
            const auto it = binds_->find(upperName(e.text));
            t = it != binds_->end() ? it->second : OraType::Unknown;
        }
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
        // A sign makes its operand a number: -'5' is NUMBER with the text converted, and a signed
        // date is ORA-00932.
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
    // Only the local view turns text into NUMBER; the operand keeps its Text type, so that
    // setTarget later still sees a conversion to record. For a date + '1', the types are DATE and
    // NUMBER, '1' gets the target NUMBER and the result is a DATE.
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
            // This also catches text minus a date, as text already counts as NUMBER at this point.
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
    // The first typed value sets the type and the later typed ones must equal it: 1, NULL, 2 gives
    // NUMBER, but 1, 'a' is an error. Once this loop has passed, the targets set below affect only
    // the untyped values, which take the common type.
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
    // CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'c' END has six args, so first is 1 and end is
    // 5. The loops then visit the WHENs at 1 and 3, with their results at 2 and 4, and the ELSE at
    // 5 is added apart.
    const std::size_t end = e.hasElse ? e.args.size() - 1 : e.args.size();
    if (e.hasOperand) {
        // The operand is compared with every WHEN, so one type is found for all of them before any
        // target is set, as in an IN list.
        OraType t = value(*e.args[0]);
        for (std::size_t w = first; w < end; w += 2) {
            t = comparisonType(t, value(*e.args[w]), e.args[w]->span);
        }
        setTarget(*e.args[0], t);
        for (std::size_t w = first; w < end; w += 2) {
            setTarget(*e.args[w], t);
            e.args[w]->comparedAsText = t == OraType::Text && e.args[w]->kind == ExprKind::Bind;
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
    // The window's expressions are typed before the builtin branch returns, so they get their
    // types whichever kind of call this is. They are only ordered or grouped by, so no conversion
    // is asked for.
    if (e.over) {
        for (ExprPtr &p : e.over->partitionBy) {
            value(*p);
        }
        for (OrderItem &o : e.over->orderBy) {
            value(*o.expr);
        }
    }
    if (e.binding == Binding::Builtin) {
        return builtin(e);
    }
    // Arguments take the routine's parameter types, as PL/SQL converts them on the call.
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        // An argument past the declared parameters, or of a call with no routine attached, is
        // still typed, but the Unknown target leaves it unconverted.
        const bool declared = e.routine && i < e.routine->parameters.size();
        convert(*e.args[i], declared ? e.routine->parameters[i] : OraType::Unknown);
    }
    return e.routine ? e.routine->returnType : OraType::Unknown;
}

} // namespace zdb::oracle
