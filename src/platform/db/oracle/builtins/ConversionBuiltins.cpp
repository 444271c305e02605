// Conversions: TO_CHAR (of a number or a date, by the format's kind when the value has no type
// of its own), TO_NUMBER (without a format model) and TO_DATE (text, or a bound date as it is).
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"
#include "platform/db/oracle/builtins/FormatKind.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <array>

namespace zdb::oracle {
namespace {

// Each conversion works in two passes: a type function settles its arguments' types and returns
// the result type, and a write function later emits the SQL from what typing recorded. toCharType
// gives an untyped value a target, and toCharWrite picks the date or number function by the type
// usedAs reports, so typing has to come before writing. The table at the end ties each SQL name to
// its pair of functions and its argument counts.
OraType toCharType(BuiltinTyping &t, Expr &e) {
    auto &args = e.args;
    const OraType ta = t.value(*args[0]);
    if (args.size() == 1) {
        if (ta == OraType::Unknown) {
            t.setTarget(*args[0], OraType::Text);
        }
        return OraType::Text;
    }
    t.convert(*args[1], OraType::Text);
    // A text or untyped value takes its kind from the format, which must then be a literal:
    // 'YYYY-MM' holds a date element and makes it a date, '999.99' holds none and makes it a
    // number.
    if (ta == OraType::Text || ta == OraType::Unknown) {
        if (args[1]->kind != ExprKind::String) {
            throw TranslationError(args[0]->span,
                                   "TO_CHAR of an untyped value with a computed format is "
                                   "not supported on the embedded database");
        }
        t.setTarget(*args[0], isDateFormat(*args[1]) ? OraType::Date : OraType::Number);
    }
    return OraType::Text;
}

void toCharWrite(BuiltinWriter &w, const Expr &e) {
    const auto &args = e.args;
    const OraType t = usedAs(*args[0]);
    if (args.size() == 1) {
        // Without a format the argument's own type decides, not its target. Text and untyped
        // values are written as they are.
        if (args[0]->type == OraType::Number) {
            w.function(RuntimeFunction::NumToText, {args[0].get()});
        } else if (args[0]->type == OraType::Date) {
            w.function(RuntimeFunction::DateToText, {args[0].get()});
        } else {
            w.value(*args[0]);
        }
        return;
    }
    w.function(t == OraType::Date ? RuntimeFunction::ToCharDate : RuntimeFunction::ToCharNum,
               {args[0].get(), args[1].get()});
}

OraType toNumberType(BuiltinTyping &t, Expr &e) {
    t.convert(*e.args[0], OraType::Number);
    return OraType::Number;
}

void toNumberWrite(BuiltinWriter &w, const Expr &e) {
    // The table admits a second argument, so a format model passes the count and is turned down
    // only here, when the call is written.
    if (e.args.size() > 1) {
        throw TranslationError(e.span, "TO_NUMBER with a format model is not supported on "
                                       "the embedded database");
    }
    w.value(*e.args[0]);
}

OraType toDateType(BuiltinTyping &t, Expr &e) {
    // An untyped argument gets no target, since toDateWrite needs to see it as Unknown to choose
    // the test made at run time.
    if (t.value(*e.args[0]) != OraType::Unknown) {
        t.setTarget(*e.args[0], OraType::Text);
    }
    t.convertAll(e, OraType::Text, 1);
    return OraType::Date;
}

void toDateWrite(BuiltinWriter &w, const Expr &e) {
    const auto &args = e.args;
    if (args[0]->type != OraType::Unknown || !w.typedAtRun()) {
        w.runtime(RuntimeFunction::ToDate, e);
        return;
    }
    // A bind: text is parsed, a bound date stays as it is.
    const std::string x = w.text(*args[0], false);
    // For a bind x this gives CASE WHEN typeof(x) = 'text' THEN the ToDate call ELSE x END. A NULL
    // is not 'text', so it takes the ELSE branch and stays NULL.
    w.emit("(CASE WHEN typeof(" + x + ") = 'text' THEN " +
           std::string(w.runtimeFunction(RuntimeFunction::ToDate)) + "(" + x);
    if (args.size() > 1) {
        w.emit(", ");
        w.value(*args[1]);
    }
    w.emit(") ELSE " + x + " END)");
}

constexpr std::array kConversion = {
    BuiltinDef{.name = "TO_CHAR",
               .minArgs = 1,
               .maxArgs = 2,
               .type = toCharType,
               .write = toCharWrite,
               .strict = true},
    BuiltinDef{.name = "TO_NUMBER", // with a format: refused
               .minArgs = 1,
               .maxArgs = 2,
               .type = toNumberType,
               .write = toNumberWrite,
               .strict = true},
    BuiltinDef{.name = "TO_DATE",
               .minArgs = 1,
               .maxArgs = 2,
               .type = toDateType,
               .write = toDateWrite,
               .strict = true},
};

} // namespace

std::span<const BuiltinDef> conversionBuiltins() {
    return kConversion;
}

} // namespace zdb::oracle
