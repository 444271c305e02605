// Typing rules of the builtin functions: argument conversions and result types after the
// functions' pages of Oracle's SQL Language Reference (DECODE compares in its first search's
// type and returns its first result's; NVL converts its second argument to the first's type).
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Builtins.h"
#include "platform/db/oracle/types/TypeChecker.h"

namespace zdb::oracle {
namespace {

[[noreturn]] void error(SourceSpan at, std::string message) {
    throw TranslationError(at, std::move(message));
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
    case Builtin::RowNumber:
    case Builtin::Rank:
    case Builtin::DenseRank:
        return OraType::Number;
    case Builtin::Lag:
    case Builtin::Lead: {
        // LAG(value [, offset [, default]]): the default takes the value's type.
        const OraType t = value(*args[0]);
        if (args.size() > 1) {
            convert(*args[1], OraType::Number);
        }
        if (args.size() > 2) {
            convert(*args[2], t);
        }
        return t;
    }
    }
    return OraType::Unknown;
}

} // namespace zdb::oracle
