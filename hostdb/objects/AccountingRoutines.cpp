// The accounting-inconsistency procedures: record the session's pending inconsistencies, or forget
// them.
#include "hostdb/objects/FaultInjection.h"
#include "hostdb/objects/HostRoutines.h"
#include "hostdb/objects/HostSessionState.h"
#include "hostdb/objects/NativeStatement.h"
#include "platform/db/oracle/runtime/Session.h"

namespace hostdb::routines {

namespace {

void bindOptional(NativeStatement &s, int index, const std::optional<double> &value) {
    if (value) {
        s.bind(index, *value);
    }
}

void bindText(NativeStatement &s, int index, const std::string &value) {
    if (!value.empty()) { // '' is NULL
        s.bind(index, value);
    }
}

} // namespace

HostValue gravaInconsistencia(HostContext &context, const HostArgs &) {
    raiseInjectedFault(context, "ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    const auto &pending = context.session.hostState<HostSessionState>().pending;
    NativeStatement insert(context.db,
                           "INSERT INTO \"ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                           "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const PendingInconsistency &p : pending) {
        insert.reset();
        bindOptional(insert, 1, p.codigoEmpresa);
        if (p.data) {
            insert.bindDate(2, *p.data);
        }
        bindOptional(insert, 3, p.chave);
        bindText(insert, 4, p.especie);
        bindText(insert, 5, p.documento);
        bindText(insert, 6, p.descricaoErro);
        insert.step();
    }
    return {};
}

HostValue zeraInconsistencia(HostContext &context, const HostArgs &) {
    raiseInjectedFault(context, "ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    context.session.hostState<HostSessionState>().pending.clear();
    return {};
}

} // namespace hostdb::routines
