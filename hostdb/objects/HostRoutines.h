// The host objects of the embedded host database, as C++ implementations of host routines
// (see platform/db/oracle/runtime/HostRoutineRegistry.h). Each first raises its injected fault,
// if one is set (FaultInjection.h). Names are the Oracle names they are registered under.
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

#include <string_view>

namespace hostdb {

// Adds every host routine below, and the SET ROLE check as a session set-up.
void addHostObjects(zdb::oracle::HostRoutineRegistry &registry);

} // namespace hostdb

namespace hostdb::routines {

using zdb::oracle::HostArgs;
using zdb::oracle::HostContext;
using zdb::oracle::HostValue;

// ZELTA.PERMISSAO_EMPRESA(empresa) -> NUMBER: 1 when the connection's USER NAME (compared in
// upper case) has a row for the company in ZELTA.USUARIO_EMPRESA, else 0.
HostValue permissaoEmpresa(HostContext &context, const HostArgs &args);
// ZELTA.PKG_ZELTA.SET_EMPRESA(empresa): the session's working company (null clears it).
HostValue setEmpresa(HostContext &context, const HostArgs &args);
// ZELTA.PKG_ZELTA.GET_EMPRESA -> NUMBER: the working company, null until set.
HostValue getEmpresa(HostContext &context, const HostArgs &args);
// ZELTA.SET_NLS_PARAMETERS: NLS_DATE_FORMAT 'DD/MM/YYYY', NLS_NUMERIC_CHARACTERS ',.'.
HostValue setNlsParameters(HostContext &context, const HostArgs &args);
// ZELTA.PKG_SESSAO.GRAVA_PARAMETRO(nome, valor): adds the session row '*BDE*' || nome with
// the value and the next order number.
HostValue gravaParametro(HostContext &context, const HostArgs &args);

// ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(empresa, sif, data) -> VARCHAR2
// (format in TraceabilityCode.h).
HostValue formataCodRastreabilidade(HostContext &context, const HostArgs &args);
// ZELTA.PKG_ERRO.MENSAGEM_ERRO(texto) -> VARCHAR2 (rules in ErrorMessages.h).
HostValue mensagemErro(HostContext &context, const HostArgs &args);

// ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: inserts the session's pending
// inconsistencies into ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO (they stay pending).
HostValue gravaInconsistencia(HostContext &context, const HostArgs &args);
// ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: forgets the pending ones.
HostValue zeraInconsistencia(HostContext &context, const HostArgs &args);

// SET ROLE role IDENTIFIED BY password: accepted when ZELTA.PAPEL holds a verifier for the
// role that the password matches. Unknown role: ORA-01919; wrong or missing password:
// ORA-01979. The password never appears in an error.
void checkRolePassword(HostContext &context, std::string_view role, std::string_view password);
// Makes checkRolePassword the session's SET ROLE hook.
void installRoleCheck(HostContext &context);

} // namespace hostdb::routines
