// Statements that act on the session rather than on data: SET ROLE, ALTER SESSION, the
// session's sequence values (NEXTVAL, CURRVAL), and the
// translator's own run-time checks, which raise an error with a text of its choosing.
#include "platform/db/oracle/runtime/OraError.h"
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

// The NEXTVAL step stores the sequence's new value through this: the session keeps it.
void nextval(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const std::int64_t value = sqlite3_value_int64(argv[1]);
    session(ctx).setSequenceValue(std::string(rawText(argv[0])), value);
    sqlite3_result_int64(ctx, value);
}

void currval(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const std::string sequence(rawText(argv[0]));
    if (const auto value = session(ctx).sequenceValue(sequence)) {
        return sqlite3_result_int64(ctx, *value);
    }
    const std::size_t dot = sequence.rfind('.');
    const std::string bare = dot == std::string::npos ? sequence : sequence.substr(dot + 1);
    throw OraError("ORA-08002: sequence " + bare + ".CURRVAL is not yet defined in this session");
}

constexpr Implementation kImplementations[] = {
    {RuntimeFunction::NextVal, 2, false, guarded<nextval>},
    {RuntimeFunction::CurrVal, 1, false, guarded<currval>},
    {RuntimeFunction::Raise, 1, false, guarded<raise>},
    {RuntimeFunction::SetRole, 2, false, guarded<setRole>},
    {RuntimeFunction::AlterSession, 2, false, guarded<alterSession>},
};

static_assert(inRuntimeTable(kImplementations));

} // namespace

std::span<const sql::Implementation> sessionFunctions() {
    return kImplementations;
}

} // namespace zdb::oracle
