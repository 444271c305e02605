// What the host objects keep per database session (one per connection, in the session's
// host state): the working company of ZELTA.PKG_ZELTA, the accounting inconsistencies pending
// for grava_inconsistencia, and the fault-injection lookups already made since the host
// tables last changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hostdb {

struct PendingInconsistency {
    std::optional<double> codigoEmpresa;
    std::optional<double> data; // DATE, days
    std::optional<double> chave;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};

struct HostSessionState {
    std::optional<double> company; // SET_EMPRESA / Get_Empresa; null until set
    std::vector<PendingInconsistency> pending;

    // Fault lookups by routine, valid while the connection's change counter and the file's
    // data version stay as they were when the lookups were made.
    std::map<std::string, std::optional<std::string>, std::less<>> faults;
    std::int64_t faultsChanges = -1;
    unsigned faultsDataVersion = 0;
};

} // namespace hostdb
