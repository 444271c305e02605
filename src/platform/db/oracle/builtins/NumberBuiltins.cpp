// Numeric functions. TRUNC and ROUND also take a date, told by the value's type or, for an
// untyped one, by the format; GREATEST and LEAST compare in their first argument's type.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"
#include "platform/db/oracle/builtins/FormatKind.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <array>

namespace zdb::oracle {
namespace {

// Numeric calls are typed first and then written either as a runtime function or, for ABS, SIGN,
// CEIL and FLOOR, under a native name. Those four and MOD share this type function, which takes
// numbers and returns a number. TRUNC and ROUND decide between date and number in truncRoundType,
// and their writers follow that decision through usedAs. GREATEST and LEAST share their typing and
// one writer template, told apart by its flag.
constexpr auto kNumber = allTo<OraType::Number, OraType::Number>;

OraType truncRoundType(BuiltinTyping &t, Expr &e) {
    auto &args = e.args;
    OraType ta = t.value(*args[0]);
    if (ta == OraType::Unknown) {
        // Only a date format literal can settle an untyped value. TRUNC of a bind with 'MM' is
        // taken as a date, while TRUNC of a bind with 2, or with no second argument, is refused.
        if (args.size() < 2 || !isDateFormat(*args[1])) {
            throw TranslationError(args[0]->span,
                                   "TRUNC/ROUND of an untyped value: convert it first with "
                                   "TO_DATE or TO_NUMBER");
        }
        ta = OraType::Date;
    }
    if (ta == OraType::Date) {
        t.setTarget(*args[0], OraType::Date);
        // The second argument's type follows the first's: a format in text for a date, a number
        // for a number.
        t.convertAll(e, OraType::Text, 1);
        return OraType::Date;
    }
    // Text values end up here too, so TRUNC('12.7') works on the number.
    t.setTarget(*args[0], OraType::Number);
    t.convertAll(e, OraType::Number, 1);
    return OraType::Number;
}

void truncWrite(BuiltinWriter &w, const Expr &e) {
    w.runtime(usedAs(*e.args[0]) == OraType::Date ? RuntimeFunction::TruncDate
                                                  : RuntimeFunction::TruncNum,
              e);
}

void roundWrite(BuiltinWriter &w, const Expr &e) {
    // truncRoundType accepts dates for both names, so ROUND of a date gets through typing and is
    // stopped only when written.
    if (usedAs(*e.args[0]) == OraType::Date) {
        throw TranslationError(e.span, "ROUND of a date is not supported on the embedded "
                                       "database");
    }
    w.runtime(RuntimeFunction::RoundNum, e);
}

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char kAbs[] = "abs";
constexpr char kSign[] = "sign";
constexpr char kCeil[] = "ceil";
constexpr char kFloor[] = "floor";

// The first argument with a known type decides, not strictly the first one: GREATEST of a bind, 5
// and '7' compares as numbers. The first loop still runs to the end, so that each argument is
// typed before the second loop sets targets. If none has a type, the result is Unknown.
OraType extremeType(BuiltinTyping &t, Expr &e) {
    OraType r = OraType::Unknown;
    for (ExprPtr &a : e.args) {
        const OraType at = t.value(*a);
        if (r == OraType::Unknown) {
            r = at;
        }
    }
    for (ExprPtr &a : e.args) {
        t.setTarget(*a, r);
    }
    return r;
}

// NULL when any value is NULL, as in Oracle.
template <bool Largest>
void extremeWrite(BuiltinWriter &w, const Expr &e) {
    // A single value is its own greatest and least, so no comparison is written.
    if (e.args.size() == 1) {
        w.value(*e.args[0]);
    } else {
        w.extreme(Largest, e);
    }
}

constexpr std::array kNumeric = {
    BuiltinDef{.name = "TRUNC",
               .minArgs = 1,
               .maxArgs = 2,
               .type = truncRoundType,
               .write = truncWrite,
               .strict = true},
    BuiltinDef{.name = "ROUND",
               .minArgs = 1,
               .maxArgs = 2,
               .type = truncRoundType,
               .write = roundWrite,
               .strict = true},
    BuiltinDef{.name = "MOD",
               .minArgs = 2,
               .maxArgs = 2,
               .type = kNumber,
               .write = writeRuntime<RuntimeFunction::Mod>},
    BuiltinDef{.name = "ABS",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = writeNative<kAbs>,
               .strict = true},
    BuiltinDef{.name = "SIGN",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = writeNative<kSign>,
               .strict = true},
    BuiltinDef{.name = "CEIL",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = writeNative<kCeil>,
               .strict = true},
    BuiltinDef{.name = "FLOOR",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kNumber,
               .write = writeNative<kFloor>,
               .strict = true},
    BuiltinDef{.name = "GREATEST",
               .minArgs = 1,
               .maxArgs = kManyArgs,
               .type = extremeType,
               .write = extremeWrite<true>},
    BuiltinDef{.name = "LEAST",
               .minArgs = 1,
               .maxArgs = kManyArgs,
               .type = extremeType,
               .write = extremeWrite<false>},
};

} // namespace

std::span<const BuiltinDef> numberBuiltins() {
    return kNumeric;
}

} // namespace zdb::oracle
