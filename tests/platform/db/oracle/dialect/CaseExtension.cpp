// The test's build of the dialect's SQLite extension (libzelta_oracle.so in a folder of its
// own, found through ZELTA_HOST_MODULE_PATH): the host routine doubles and the session the
// case files expect, as the embedded test database sets them (NLS date format DD/MM/YYYY,
// SYSDATE 09/03/2023 10:30:00).
#include "CaseHostRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/db/oracle/extension/OracleExtension.h"
#include "platform/db/oracle/runtime/Session.h"

#include <QDate>
#include <QTime>

extern "C" __attribute__((visibility("default"))) int
sqlite3_zeltaoracle_init(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api) {
    SQLITE_EXTENSION_INIT2(api);
    using namespace zdb::oracle;
    return runExtensionInit(errorMessage, [db] {
        installOracleExtension(db, test::caseHostRoutines(), [](Session &session) {
            session.setNlsDateFormat("DD/MM/YYYY");
            session.setClock([] { return zelta::toDateTime(QDate(2023, 3, 9), QTime(10, 30)); });
        });
    });
}
