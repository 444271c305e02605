// One builtin function of the dialect, whole: its name and arity for name resolution, its type
// rule for type inference, its emitter for the SQL writer, and what the join planner needs to
// know of it. A family of builtins (text, numbers, dates...) keeps its entries in a file of its
// own; Builtins.cpp gathers the families into the one table the three stages look up.
#pragma once

#include "platform/db/oracle/OraType.h"

#include <span>
#include <string_view>

namespace zdb::oracle {

struct Expr;
class BuiltinTyping;
class BuiltinWriter;

inline constexpr int kManyArgs = 255; // Oracle's limit of arguments

struct BuiltinDef {
    std::string_view name; // upper case
    int minArgs;
    int maxArgs;
    OraType (*type)(BuiltinTyping &, Expr &);
    void (*write)(BuiltinWriter &, const Expr &);
    bool aggregate = false;
    bool analytic = false; // only with OVER
    bool star = false;     // takes * for its argument
    bool strict = false;   // NULL whenever its first argument is (lets a join turn inner)
};

// The families, one file each.
std::span<const BuiltinDef> nullBuiltins();
std::span<const BuiltinDef> textBuiltins();
std::span<const BuiltinDef> conversionBuiltins();
std::span<const BuiltinDef> numberBuiltins();
std::span<const BuiltinDef> dateBuiltins();
std::span<const BuiltinDef> aggregateBuiltins();
std::span<const BuiltinDef> analyticBuiltins();

} // namespace zdb::oracle
