// The host routines under their Oracle names and types, and each new session's SET ROLE check:
// one list for the module the database client loads and for the SQLite extension.
#include "hostdb/objects/HostRoutines.h"

namespace hostdb {

void addHostObjects(zdb::oracle::HostRoutineRegistry &registry) {
    using zdb::oracle::OraType;
    namespace r = routines;
    registry.addFunction("ZELTA.PERMISSAO_EMPRESA", OraType::Number, {OraType::Number},
                         r::permissaoEmpresa);
    registry.addFunction("ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE", OraType::Text,
                         {OraType::Number, OraType::Number, OraType::Date},
                         r::formataCodRastreabilidade);
    registry.addFunction("ZELTA.PKG_ERRO.MENSAGEM_ERRO", OraType::Text, {OraType::Text},
                         r::mensagemErro);
    registry.addProcedure("ZELTA.PKG_ZELTA.SET_EMPRESA", {OraType::Number}, r::setEmpresa);
    registry.addFunction("ZELTA.PKG_ZELTA.GET_EMPRESA", OraType::Number, {}, r::getEmpresa);
    registry.addProcedure("ZELTA.SET_NLS_PARAMETERS", {}, r::setNlsParameters);
    registry.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {},
                          r::gravaInconsistencia);
    registry.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
                          r::zeraInconsistencia);
    registry.addProcedure("ZELTA.PKG_SESSAO.GRAVA_PARAMETRO", {OraType::Text, OraType::Text},
                          r::gravaParametro);
    registry.addSessionSetup(r::installRoleCheck);
}

} // namespace hostdb
