// What every SQL function of the run-time shares: reading its arguments with Oracle's implicit
// conversions (the translator converts, but a stray number where text is due still reads as
// Oracle would read it), setting results (the empty text becomes NULL), turning exceptions into
// SQLite errors, and the per-execution clock of SYSDATE. Internal to the run-time.
#pragma once

#include "platform/db/oracle/RuntimeFunction.h"
#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/runtime/Session.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

#include <cstdint>
#include <new>
#include <string_view>

namespace zdb::oracle::sql {

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
using Final = void (*)(sqlite3_context *);

// The callbacks behind one row of kRuntimeFunctions for one of its argument counts. The row
// gives the name; the function and count only say which registration this is.
struct Implementation {
    RuntimeFunction function;
    int arity;
    bool deterministic; // same arguments, same result within one execution of a statement
    Function scalar;    // null for an aggregate
    // An aggregate, registered as a window function too: its current value is its final one.
    Function step = nullptr;
    Final final = nullptr;
    Function inverse = nullptr;
};

// Every implementation answers a count its function's row registers, so none goes unused.
// (Whether it is a scalar or an aggregate is checked at registration: comparing function
// pointers is no constant expression in every build, the sanitizers' among them.)
template <std::size_t N>
constexpr bool inRuntimeTable(const Implementation (&implementations)[N]) {
    for (const Implementation &i : implementations) {
        if (!runtimeRow(i.function).arities.contains(i.arity)) {
            return false;
        }
    }
    return true;
}

// Registers `implementation` under `name` with the session as user data; throws
// std::logic_error for one that is neither a scalar nor an aggregate, std::runtime_error on
// failure.
void registerFunction(sqlite3 *db, Session *session, std::string_view name,
                      const Implementation &implementation);

// Runs F and reports what it throws as the statement's error: exceptions never cross SQLite.
template <Function F>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv) noexcept {
    try {
        F(ctx, argc, argv);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "falha inesperada numa função SQL", -1);
    }
}

inline Session &session(sqlite3_context *ctx) {
    return *static_cast<Session *>(sqlite3_user_data(ctx));
}

inline bool isNull(sqlite3_value *v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

inline bool anyNull(int argc, sqlite3_value **argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            return true;
        }
    }
    return false;
}

// The bytes of a TEXT (or BLOB) value.
inline std::string_view rawText(sqlite3_value *v) {
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p == nullptr ? std::string_view()
                        : std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

// A NUMBER argument: SQLite INTEGER or REAL; a TEXT converts as TO_NUMBER does.
struct Number {
    bool isInteger = false;
    std::int64_t integer = 0;
    double real = 0;

    double toDouble() const { return isInteger ? static_cast<double>(integer) : real; }
    Decimal toDecimal() const {
        return isInteger ? Decimal::fromInt(integer) : Decimal::fromDouble(real);
    }
};
Number number(sqlite3_value *v, const Session &session);

// A whole-number argument (positions, lengths, counts): truncated toward zero.
std::int64_t wholeNumber(sqlite3_value *v, const Session &session);

// A DATE argument (days); a TEXT converts through the session's NLS date format.
double date(sqlite3_context *ctx, sqlite3_value *v);

// A text argument; a number reads as Oracle's text of the number.
class Text {
public:
    Text(sqlite3_value *v, const Session &session);
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    std::string_view view() const { return view_; }

private:
    char buffer_[Decimal::kTextCapacity];
    std::string_view view_;
};

// Text results: the empty text is NULL, as in Oracle.
inline void resultText(sqlite3_context *ctx, std::string_view text) {
    if (text.empty()) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

// A NUMBER result: an integer when the value is whole and fits, else a double.
void resultDecimal(sqlite3_context *ctx, const Decimal &value);

// SYSDATE of the running statement: read from the session's clock, to the second, once per
// execution of the statement and kept for the rest of it.
double statementNow(sqlite3_context *ctx);

// For DateFormat::parse: the current date of the running statement.
DateParts statementToday(void *ctx);

// A compiled format kept for the rest of the statement when the format argument is a constant
// (SQLite keeps auxiliary data only for those); compiled afresh otherwise.
template <class Compiled, class Compile>
const Compiled &cachedFormat(sqlite3_context *ctx, int argIndex, std::string_view model,
                             Compile compile, Compiled &local) {
    if (auto *cached = static_cast<const Compiled *>(sqlite3_get_auxdata(ctx, argIndex))) {
        return *cached;
    }
    auto *compiled = new Compiled(compile(model));
    sqlite3_set_auxdata(ctx, argIndex, compiled,
                        [](void *p) { delete static_cast<Compiled *>(p); });
    // SQLite may have dropped it already (not a constant argument, or out of memory).
    if (auto *kept = static_cast<const Compiled *>(sqlite3_get_auxdata(ctx, argIndex))) {
        return *kept;
    }
    local = compile(model);
    return local;
}

} // namespace zdb::oracle::sql
