// Statements that act on the session rather than on data: SET ROLE, ALTER SESSION, and the
// translator's own run-time checks, which raise an error with a text of its choosing.
#include "platform/db/oracle/runtime/RuntimeFunctions.h"
#include "platform/db/oracle/runtime/SqlFunction.h"

namespace zdb::oracle {

namespace {

using namespace sql;

void raise(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const std::string_view text = rawText(argv[0]);
    if (text.empty()) {
        return sqlite3_result_error(ctx, "erro levantado sem mensagem", -1);
    }
    sqlite3_result_error(ctx, text.data(), static_cast<int>(text.size()));
}

void setRole(sqlite3_context *ctx, int, sqlite3_value **argv) {
    session(ctx).setRole(rawText(argv[0]), rawText(argv[1]));
    sqlite3_result_null(ctx);
}

void alterSession(sqlite3_context *ctx, int, sqlite3_value **argv) {
    session(ctx).alter(rawText(argv[0]), rawText(argv[1]));
    sqlite3_result_null(ctx);
}

constexpr FunctionSpec kFunctions[] = {
    {"ora_raise", 1, false, guarded<raise>},
    {"ora_set_role", 2, false, guarded<setRole>},
    {"ora_alter_session", 2, false, guarded<alterSession>},
};

} // namespace

void registerSessionFunctions(sqlite3 *db, Session *session) {
    registerFunctions(db, session, kFunctions);
}

} // namespace zdb::oracle
