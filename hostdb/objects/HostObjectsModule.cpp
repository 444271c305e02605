// Entry point of the module of host objects (libzelta_hostobjects.so), which the database
// client loads for every host database that declares it: registers the host routines under
// their Oracle names and types, and sets each new session's SET ROLE check.
#include "hostdb/objects/HostRoutines.h"

namespace {

using zdb::oracle::OraType;
namespace r = hostdb::routines;

} // namespace

extern "C" __attribute__((visibility("default"))) void
zdb_host_module_init(zdb::oracle::HostRoutineRegistry &registry) {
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
