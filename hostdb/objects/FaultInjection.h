// Fault injection for tests and demos. A row of ZELTA.FALHA_SIMULADA (ROTINA, MENSAGEM) makes
// every call of the host routine ROTINA (qualified name in upper case, e.g.
// "ZELTA.PKG_ZELTA.SET_EMPRESA") fail with MENSAGEM as its error text. When MENSAGEM contains
// "CTB_ONLINE", the rows of ZELTA.FALHA_SIMULADA_INCONSISTENCIA for that routine (in SEQUENCIA
// order) are first left pending in the session, as the online accounting leaves the
// inconsistencies it found, for grava_inconsistencia to record. Delete the row to end the fault.
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

#include <string_view>

namespace hostdb {

// Throws the injected error of `routine`, if any.
void raiseInjectedFault(zdb::oracle::HostContext &context, std::string_view routine);

} // namespace hostdb
