// The session is owned by the registration of ora_host_routines: SQLite runs its destructor
// when the connection closes, after the last statement that could call a function with it.
#include "platform/db/oracle/extension/OracleExtension.h"

#include "platform/db/oracle/runtime/HostRoutineList.h"
#include "platform/db/oracle/runtime/Runtime.h"
#include "platform/db/oracle/runtime/Session.h"

#include <strings.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The routine table of the SQLite that loaded the extension (SqliteApi.h).
SQLITE_EXTENSION_INIT1

namespace zdb::oracle {

namespace {

// One block per connection, at a fixed address: hostRoutines gets a pointer to the whole, the
// other session users a pointer to the member inside it.
struct ExtensionState {
    Session session;
    std::string routineList; // HostRoutineList's text of the connection's routines
};

// The text call must precede the byte count, since it may convert the value to UTF-8 and change
// its length. NULL comes back as an empty view, so a caller that must tell the two apart checks
// the type. The view is valid only during the function call.
std::string_view textOf(sqlite3_value *v) {
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

// Comparing sizes first keeps USER from matching USER NAME, and the explicit length is needed
// because views have no terminator.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Sets, replaces or removes one session parameter by building a new list and handing it over
// whole.
void sessionSet(sqlite3_context *ctx, int, sqlite3_value **argv) noexcept {
    try {
        auto &session = *static_cast<Session *>(sqlite3_user_data(ctx));
        const std::string_view name = textOf(argv[0]);
        if (name.empty()) {
            return sqlite3_result_error(ctx, "ora_session_set: nome de parâmetro vazio", -1);
        }
        std::vector<Session::Parameter> parameters;
        // Leaves out the old entry whatever its letter case: with USER NAME set, a call for "user
        // name" ends with one entry, in the new spelling and at the end of the list.
        for (const Session::Parameter &p : session.parameters()) {
            if (!sameName(p.first, name)) {
                parameters.push_back(p);
            }
        }
        // NULL removes the parameter, while an empty string keeps it with an empty value. Both
        // texts are copied, as the views end with the call.
        if (sqlite3_value_type(argv[1]) != SQLITE_NULL) {
            parameters.emplace_back(std::string(name), std::string(textOf(argv[1])));
        }
        session.setParameters(std::move(parameters));
        sqlite3_result_null(ctx);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    }
}

// SQLITE_TRANSIENT makes SQLite copy the list, so the result does not depend on the state's
// lifetime.
void hostRoutines(sqlite3_context *ctx, int, sqlite3_value **) noexcept {
    const auto &state = *static_cast<const ExtensionState *>(sqlite3_user_data(ctx));
    sqlite3_result_text64(ctx, state.routineList.data(), state.routineList.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Autocommit is off while a transaction is open, hence the inversion. SqliteOdbcTranslator
// compares the answer with "1".
void inTransaction(sqlite3_context *ctx, int, sqlite3_value **) noexcept {
    sqlite3_result_int(ctx, sqlite3_get_autocommit(sqlite3_context_db_handle(ctx)) ? 0 : 1);
}

// The error text is read at once, because a later call on the same connection may replace it.
void check(sqlite3 *db, int rc, const char *what) {
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string("não foi possível registrar ") + what + ": " +
                                 sqlite3_errmsg(db));
    }
}

} // namespace

void installOracleExtension(sqlite3 *db, const HostRoutineRegistry &routines,
                            const std::function<void(Session &)> &configure) {
    auto owned = std::make_unique<ExtensionState>();
    // owned is empty after release(), so the later registrations need this pointer to reach the
    // session.
    ExtensionState *state = owned.get();
    state->routineList = HostRoutineList::describe(routines);
    // Runs before anything is registered: if configure throws, owned still frees the state and the
    // connection has none of these functions.
    if (configure) {
        configure(state->session);
    }
    // SQLite owns the state from here on, also when the registration fails.
    check(db,
          sqlite3_create_function_v2(db, "ora_host_routines", 0, SQLITE_UTF8, owned.release(),
                                     hostRoutines, nullptr, nullptr,
                                     [](void *p) { delete static_cast<ExtensionState *>(p); }),
          "ora_host_routines");
    // No destructor here: the session is part of the block that the first registration deletes.
    check(db,
          sqlite3_create_function_v2(db, "ora_session_set", 2, SQLITE_UTF8, &state->session,
                                     sessionSet, nullptr, nullptr, nullptr),
          "ora_session_set");
    check(db,
          sqlite3_create_function_v2(db, "ora_in_transaction", 0, SQLITE_UTF8, nullptr,
                                     inTransaction, nullptr, nullptr, nullptr),
          "ora_in_transaction");
    // Foreign keys hold as on Oracle (their check triggers name the constraint).
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // The runtime and the host routines share the session that ora_session_set changes, so they
    // work with the parameters set through it.
    registerRuntime(db, &state->session);
    routines.registerOn(db, &state->session);
}

// Turns exceptions into a result code, since none may pass through SQLite's C code that calls the
// entry point.
int runExtensionInit(char **errorMessage, const std::function<void()> &body) {
    const char *what = nullptr;
    std::string text;
    try {
        body();
        return SQLITE_OK;
    } catch (const std::exception &e) {
        // Copied because the exception, and its text with it, ends with the handler.
        text = e.what();
        what = text.c_str();
    } catch (...) {
        what = "falha inesperada ao carregar a extensão do dialeto Oracle";
    }
    // The caller may pass no place for the message. The text comes from SQLite's allocator because
    // SQLite frees it, and the "%s" keeps percent signs in it from being read as formats.
    if (errorMessage) {
        *errorMessage = sqlite3_mprintf("%s", what);
    }
    return SQLITE_ERROR;
}

} // namespace zdb::oracle
