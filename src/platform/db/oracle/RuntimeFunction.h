// The SQL functions of the dialect's runtime that translated SQL calls, in one table: the name
// the writer emits and the name and argument counts the runtime registers are read from the
// same row, and the PostgreSQL function the PostgreSQL writer calls instead (installed by
// runtime/PostgresRuntime.sql with the same counts; variadic where SQLite's count is -1). Header
// only, below both the builtins (which name the functions) and the runtime (which implements them),
// neither of which may include the other.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace zdb::oracle {

enum class RuntimeFunction {
    NumToText,     // (n): implicit number -> text
    TextToNum,     // (t): implicit text -> number
    DateToText,    // (d): implicit date -> text, session NLS date format
    TextToDate,    // (t): implicit text -> date, session NLS date format
    ToCharNum,     // (n, fmt)
    ToCharDate,    // (d, fmt)
    ToDate,        // (t [, fmt])
    TruncDate,     // (d [, fmt])
    TruncNum,      // (n [, k])
    RoundNum,      // (n [, k])
    Concat,        // (a, b, ...): NULL as empty text
    Like,          // (v, pattern [, escape]): case-sensitive
    Upper,         // (t)
    Lower,         // (t)
    Substr,        // (t, pos [, len])
    Length,        // (t)
    Instr,         // (t, s [, pos [, occurrence]])
    Trim,          // (t)
    Ltrim,         // (t [, set])
    Rtrim,         // (t [, set])
    Lpad,          // (t, n [, pad])
    Rpad,          // (t, n [, pad])
    Replace,       // (t, a [, b])
    Sysdate,       // ()
    AddMonths,     // (d, n)
    MonthsBetween, // (a, b)
    LastDay,       // (d)
    Div,           // (a, b): never integer division; ORA-01476 on zero
    Mod,           // (a, b)
    Raise,         // (text): fails the statement with that message
    SetRole,       // (role, password)
    AlterSession,  // (name, value)
    Add,           // (a, b): decimal NUMBER arithmetic
    Sub,           // (a, b)
    Mul,           // (a, b)
    Sum,           // aggregate (n): decimal
    Avg,           // aggregate (n): decimal
    CurrVal,       // (sequence): ORA-08002 before the session's first NEXTVAL
    NextVal,       // (sequence): the value just taken, kept for CURRVAL
    Arithmetic,    // (ops, a, b, ...): ops[i] ('+', '-', '*', '/') joins the fold to operand i+1
};

inline constexpr std::size_t kRuntimeFunctionCount =
    static_cast<std::size_t>(RuntimeFunction::Arithmetic) + 1;

// The argument counts a function is registered with, each a registration of its own; -1 is
// any number. A count given explicitly beside -1 is a faster path for that count.
class RuntimeArities {
public:
    constexpr RuntimeArities(std::initializer_list<int> counts) {
        for (const int count : counts) {
            // Not a constant expression, so a row with too many counts does not compile.
            if (size_ == counts_.size()) {
                throw "more argument counts than a runtime function registers";
            }
            counts_[size_++] = count;
        }
    }
    constexpr const int *begin() const { return counts_.data(); }
    constexpr const int *end() const { return counts_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool contains(int count) const {
        for (const int c : *this) {
            if (c == count) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<int, 3> counts_{};
    std::size_t size_ = 0;
};

struct RuntimeFunctionRow {
    RuntimeFunction function;
    std::string_view name; // the SQLite function's
    RuntimeArities arities;
    // Schema-qualified. Arguments converted first: NUMBER to numeric, DATE to timestamp,
    // text to text; ora_like gives a boolean.
    std::string_view postgres;
};

// In the order of RuntimeFunction, so that a function's row is found by its value.
inline constexpr std::array<RuntimeFunctionRow, kRuntimeFunctionCount> kRuntimeFunctions = {{
    {RuntimeFunction::NumToText, "ora_num_to_text", {1}, "zelta_ora.ora_num_to_text"},
    {RuntimeFunction::TextToNum, "ora_text_to_num", {1}, "zelta_ora.ora_text_to_num"},
    {RuntimeFunction::DateToText, "ora_date_to_text", {1}, "zelta_ora.ora_date_to_text"},
    {RuntimeFunction::TextToDate, "ora_text_to_date", {1}, "zelta_ora.ora_text_to_date"},
    {RuntimeFunction::ToCharNum, "ora_to_char_num", {1, 2}, "zelta_ora.ora_to_char_num"},
    {RuntimeFunction::ToCharDate, "ora_to_char_date", {1, 2}, "zelta_ora.ora_to_char_date"},
    {RuntimeFunction::ToDate, "ora_to_date", {1, 2}, "zelta_ora.ora_to_date"},
    {RuntimeFunction::TruncDate, "ora_trunc_date", {1, 2}, "zelta_ora.ora_trunc_date"},
    {RuntimeFunction::TruncNum, "ora_trunc_num", {1, 2}, "zelta_ora.ora_trunc_num"},
    {RuntimeFunction::RoundNum, "ora_round_num", {1, 2}, "zelta_ora.ora_round_num"},
    {RuntimeFunction::Concat, "ora_concat", {2, -1}, "zelta_ora.ora_concat"},
    {RuntimeFunction::Like, "ora_like", {2, 3}, "zelta_ora.ora_like"},
    {RuntimeFunction::Upper, "ora_upper", {1}, "zelta_ora.ora_upper"},
    {RuntimeFunction::Lower, "ora_lower", {1}, "zelta_ora.ora_lower"},
    {RuntimeFunction::Substr, "ora_substr", {2, 3}, "zelta_ora.ora_substr"},
    {RuntimeFunction::Length, "ora_length", {1}, "zelta_ora.ora_length"},
    {RuntimeFunction::Instr, "ora_instr", {2, 3, 4}, "zelta_ora.ora_instr"},
    {RuntimeFunction::Trim, "ora_trim", {1}, "zelta_ora.ora_trim"},
    {RuntimeFunction::Ltrim, "ora_ltrim", {1, 2}, "zelta_ora.ora_ltrim"},
    {RuntimeFunction::Rtrim, "ora_rtrim", {1, 2}, "zelta_ora.ora_rtrim"},
    {RuntimeFunction::Lpad, "ora_lpad", {2, 3}, "zelta_ora.ora_lpad"},
    {RuntimeFunction::Rpad, "ora_rpad", {2, 3}, "zelta_ora.ora_rpad"},
    {RuntimeFunction::Replace, "ora_replace", {2, 3}, "zelta_ora.ora_replace"},
    {RuntimeFunction::Sysdate, "ora_sysdate", {0}, "zelta_ora.ora_sysdate"},
    {RuntimeFunction::AddMonths, "ora_add_months", {2}, "zelta_ora.ora_add_months"},
    {RuntimeFunction::MonthsBetween, "ora_months_between", {2}, "zelta_ora.ora_months_between"},
    {RuntimeFunction::LastDay, "ora_last_day", {1}, "zelta_ora.ora_last_day"},
    {RuntimeFunction::Div, "ora_div", {2}, "zelta_ora.ora_div"},
    {RuntimeFunction::Mod, "ora_mod", {2}, "zelta_ora.ora_mod"},
    {RuntimeFunction::Raise, "ora_raise", {1}, "zelta_ora.ora_raise"},
    {RuntimeFunction::SetRole, "ora_set_role", {2}, "zelta_ora.ora_set_role"},
    {RuntimeFunction::AlterSession, "ora_alter_session", {2}, "zelta_ora.ora_alter_session"},
    {RuntimeFunction::Add, "ora_add", {2}, "zelta_ora.ora_add"},
    {RuntimeFunction::Sub, "ora_sub", {2}, "zelta_ora.ora_sub"},
    {RuntimeFunction::Mul, "ora_mul", {2}, "zelta_ora.ora_mul"},
    // PostgreSQL's own SUM of numeric is exact, as the runtime's decimal sum.
    {RuntimeFunction::Sum, "ora_sum", {1}, "pg_catalog.sum"},
    {RuntimeFunction::Avg, "ora_avg", {1}, "zelta_ora.ora_avg"},
    {RuntimeFunction::CurrVal, "ora_currval", {1}, "zelta_ora.ora_currval"},
    {RuntimeFunction::NextVal, "ora_nextval", {2}, "zelta_ora.ora_nextval"},
    {RuntimeFunction::Arithmetic, "ora_arith", {-1}, "zelta_ora.ora_arith"},
}};

constexpr const RuntimeFunctionRow &runtimeRow(RuntimeFunction f) {
    return kRuntimeFunctions[static_cast<std::size_t>(f)];
}

constexpr std::string_view runtimeName(RuntimeFunction f) {
    return runtimeRow(f).name;
}

constexpr std::string_view runtimePostgresName(RuntimeFunction f) {
    return runtimeRow(f).postgres;
}

namespace detail {

constexpr bool runtimeTableIsSound() {
    for (std::size_t i = 0; i < kRuntimeFunctions.size(); ++i) {
        const RuntimeFunctionRow &row = kRuntimeFunctions[i];
        if (static_cast<std::size_t>(row.function) != i || row.name.empty() ||
            row.postgres.find('.') == std::string_view::npos || row.arities.size() == 0) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kRuntimeFunctions[j].name == row.name ||
                kRuntimeFunctions[j].postgres == row.postgres) {
                return false;
            }
        }
        const int *counts = row.arities.begin();
        for (std::size_t a = 0; a < row.arities.size(); ++a) {
            if (counts[a] < -1) {
                return false;
            }
            for (std::size_t b = 0; b < a; ++b) {
                if (counts[a] == counts[b]) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace detail

static_assert(detail::runtimeTableIsSound(),
              "one row per runtime function, in enum order, with distinct names and counts");

} // namespace zdb::oracle
