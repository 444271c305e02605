// Text functions, all written as the runtime's: Oracle's differ from SQLite's on NULL and empty
// text, on positions counted from the end and on padding.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"

#include <array>

namespace zdb::oracle {
namespace {

// Text calls are written through writeRuntime, so what sets them apart is how their arguments are
// typed. Functions that take only text and return text share this type function; SUBSTR, INSTR and
// the two pads mix text with numbers and have their own. In those, the required leading arguments
// are converted one by one and convertAll handles the rest from a given index, which leaves
// nothing to do when the optional ones are absent.
constexpr auto kText = allTo<OraType::Text, OraType::Text>;

OraType substrType(BuiltinTyping &t, Expr &e) {
    t.convert(*e.args[0], OraType::Text);
    // Index 1 onward covers the position and the optional length.
    t.convertAll(e, OraType::Number, 1);
    return OraType::Text;
}

OraType instrType(BuiltinTyping &t, Expr &e) {
    t.convert(*e.args[0], OraType::Text);
    t.convert(*e.args[1], OraType::Text);
    // The optional start position and occurrence begin at index 2, after the two texts.
    t.convertAll(e, OraType::Number, 2);
    return OraType::Number;
}

// The kinds alternate: LPAD(7, 3, '0') turns 7 into text, keeps 3 as the length and takes '0' as
// the text to pad with.
OraType padType(BuiltinTyping &t, Expr &e) {
    t.convert(*e.args[0], OraType::Text);
    t.convert(*e.args[1], OraType::Number);
    t.convertAll(e, OraType::Text, 2);
    return OraType::Text;
}

using F = RuntimeFunction;

// A new entry needs an enumerator in RuntimeFunction and its name at the same place in the name
// table. LENGTH cannot use kText, because it takes text but returns a number.
constexpr std::array kTextBuiltins = {
    BuiltinDef{.name = "UPPER",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kText,
               .write = writeRuntime<F::Upper>,
               .strict = true},
    BuiltinDef{.name = "LOWER",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kText,
               .write = writeRuntime<F::Lower>,
               .strict = true},
    BuiltinDef{.name = "SUBSTR",
               .minArgs = 2,
               .maxArgs = 3,
               .type = substrType,
               .write = writeRuntime<F::Substr>,
               .strict = true},
    BuiltinDef{.name = "INSTR",
               .minArgs = 2,
               .maxArgs = 4,
               .type = instrType,
               .write = writeRuntime<F::Instr>},
    BuiltinDef{.name = "LENGTH",
               .minArgs = 1,
               .maxArgs = 1,
               .type = allTo<OraType::Text, OraType::Number>,
               .write = writeRuntime<F::Length>,
               .strict = true},
    BuiltinDef{.name = "TRIM",
               .minArgs = 1,
               .maxArgs = 1,
               .type = kText,
               .write = writeRuntime<F::Trim>,
               .strict = true},
    BuiltinDef{.name = "LTRIM",
               .minArgs = 1,
               .maxArgs = 2,
               .type = kText,
               .write = writeRuntime<F::Ltrim>,
               .strict = true},
    BuiltinDef{.name = "RTRIM",
               .minArgs = 1,
               .maxArgs = 2,
               .type = kText,
               .write = writeRuntime<F::Rtrim>,
               .strict = true},
    BuiltinDef{.name = "LPAD",
               .minArgs = 2,
               .maxArgs = 3,
               .type = padType,
               .write = writeRuntime<F::Lpad>},
    BuiltinDef{.name = "RPAD",
               .minArgs = 2,
               .maxArgs = 3,
               .type = padType,
               .write = writeRuntime<F::Rpad>},
    BuiltinDef{.name = "REPLACE",
               .minArgs = 2,
               .maxArgs = 3,
               .type = kText,
               .write = writeRuntime<F::Replace>},
    BuiltinDef{.name = "CONCAT",
               .minArgs = 2,
               .maxArgs = 2,
               .type = kText,
               .write = writeRuntime<F::Concat>},
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const BuiltinDef> textBuiltins() {
    return kTextBuiltins;
}

} // namespace zdb::oracle
