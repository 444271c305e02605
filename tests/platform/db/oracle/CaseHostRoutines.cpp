// Doubles of the host objects the library's statements call, with simple fixed answers: the
// case files expect these. Compiled into the embedded test database and into the test's
// SQLite extension (SqliteApi.h), so both connections answer alike.
#include "CaseHostRoutines.h"

#include "platform/core/DateTime.h"
#include "platform/db/oracle/runtime/Session.h"
#include "platform/db/oracle/runtime/SqliteApi.h"

#include <QDate>

#include <stdexcept>

namespace zdb::oracle::test {

namespace {

// Builds a registry that maps routine names to argument types and small C++ functions with
// predictable answers. Most answers depend only on the arguments. The working company lives in the
// session, where SET_EMPRESA stores it and GET_EMPRESA reads it, so a case must call them in that
// order on one session. One procedure writes a row through the session's SQLite connection.
struct WorkingCompany {
    double code = 1;
};

} // namespace

HostRoutineRegistry caseHostRoutines() {
    HostRoutineRegistry r;
    r.addFunction("ZELTA.PERMISSAO_EMPRESA", OraType::Number, {OraType::Number},
                  [](HostContext &, const HostArgs &a) -> HostValue {
                      // A null argument gives a null answer, not 0; std::monostate stands for
                      // null.
                      if (a.isNull(0)) {
                          return std::monostate{};
                      }
                      const double code = a.number(0);
                      // Companies 1, 2 and 100 are permitted and give 1; company 3, for instance,
                      // gives 0.
                      return std::int64_t(code == 1 || code == 2 || code == 100 ? 1 : 0);
                  });
    r.addFunction("ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE", OraType::Text,
                  {OraType::Number, OraType::Text, OraType::Date},
                  [](HostContext &, const HostArgs &a) -> HostValue {
                      // company.sif.ddmmyyyy
                      std::string date = "-";
                      // 31/01/2024 becomes 31012024, while a null date leaves the dash, so the
                      // last part is never empty.
                      if (!a.isNull(2)) {
                          date = zelta::fromDateTime(a.date(2)).toString("ddMMyyyy").toStdString();
                      }
                      return a.text(0) + "." + a.text(1) + "." + date;
                  });
    r.addFunction("ZELTA.PKG_ZELTA.GET_EMPRESA", OraType::Number, {},
                  [](HostContext &c, const HostArgs &) -> HostValue {
                      return c.session.hostState<WorkingCompany>().code;
                  });
    r.addProcedure("ZELTA.PKG_ZELTA.SET_EMPRESA", {OraType::Number},
                   [](HostContext &c, const HostArgs &a) -> HostValue {
                       c.session.hostState<WorkingCompany>().code = a.number(0);
                       return std::monostate{};
                   });
    r.addProcedure("ZELTA.SET_NLS_PARAMETERS", {}, [](HostContext &c, const HostArgs &) {
        // The format belongs to the session, so it still applies to statements run after this
        // call.
        c.session.setNlsDateFormat("DD/MM/YYYY");
        return HostValue{};
    });
    r.addFunction(
        "ZELTA.PKG_ERRO.MENSAGEM_ERRO", OraType::Text, {OraType::Text},
        [](HostContext &, const HostArgs &a) -> HostValue { return "Mensagem: " + a.text(0); });
    r.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {},
                   [](HostContext &c, const HostArgs &) {
                       char *error = nullptr;
                       // Schema and table share one pair of quotes because the dot is part of the
                       // SQLite table name; quoted apart, the first part would name an attached
                       // database. The table must already exist.
                       if (sqlite3_exec(c.db,
                                        "INSERT INTO \"ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                                        "(\"CODIGO_EMPRESA\", \"ESPECIE\", \"DESCRICAO_ERRO\") "
                                        "VALUES (1, 'NF', 'Conta sem contrapartida')",
                                        nullptr, nullptr, &error) != SQLITE_OK) {
                           // The message is copied before sqlite3_free releases it, and freed
                           // before the throw so that it does not leak. SQLite may leave the
                           // pointer null, hence the fallback text.
                           const std::string message = error ? error : "insert failed";
                           sqlite3_free(error);
                           throw std::runtime_error(message);
                       }
                       return HostValue{};
                   });
    // Accepts the call and deletes nothing, so rows added by GRAVA_INCONSISTENCIA stay in the
    // table.
    r.addProcedure("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
                   [](HostContext &, const HostArgs &) { return HostValue{}; });
    return r;
}

} // namespace zdb::oracle::test
