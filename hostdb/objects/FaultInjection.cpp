// Simulated failures of host routines, read from the fault table on every call.
#include "hostdb/objects/FaultInjection.h"

#include "hostdb/objects/HostSessionState.h"
#include "hostdb/objects/NativeStatement.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/Session.h"

namespace hostdb {

namespace {

// The injected message of `routine`, looked up once per state of the tables: the report
// statement calls a routine per row, and the fault table only changes between statements.
const std::optional<std::string> &injectedMessage(zdb::oracle::HostContext &context,
                                                  std::string_view routine) {
    auto &state = context.session.hostState<HostSessionState>();
    const std::int64_t changes = sqlite3_total_changes64(context.db);
    unsigned dataVersion = 0;
    sqlite3_file_control(context.db, "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion);
    if (changes != state.faultsChanges || dataVersion != state.faultsDataVersion) {
        state.faults.clear();
        state.faultsChanges = changes;
        state.faultsDataVersion = dataVersion;
    }
    if (auto it = state.faults.find(routine); it != state.faults.end()) {
        return it->second;
    }

    NativeStatement s(context.db,
                      "SELECT MENSAGEM FROM \"ZELTA.FALHA_SIMULADA\" WHERE ROTINA = ?1");
    s.bind(1, routine);
    std::optional<std::string> message;
    if (s.step() && !s.isNull(0)) {
        message = s.text(0);
    }
    return state.faults.emplace(std::string(routine), std::move(message)).first->second;
}

void leavePending(zdb::oracle::HostContext &context, std::string_view routine) {
    auto &pending = context.session.hostState<HostSessionState>().pending;
    NativeStatement s(context.db,
                      "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                      "FROM \"ZELTA.FALHA_SIMULADA_INCONSISTENCIA\" WHERE ROTINA = ?1 "
                      "ORDER BY SEQUENCIA");
    s.bind(1, routine);
    while (s.step()) {
        pending.push_back({s.number(0), s.number(1), s.number(2), s.text(3), s.text(4), s.text(5)});
    }
}

} // namespace

void raiseInjectedFault(zdb::oracle::HostContext &context, std::string_view routine) {
    const std::optional<std::string> &message = injectedMessage(context, routine);
    if (!message) {
        return;
    }
    const std::string text = *message; // the cache may change below
    if (text.find("CTB_ONLINE") != std::string::npos) {
        leavePending(context, routine);
    }
    throw zdb::oracle::OraError(text);
}

} // namespace hostdb
