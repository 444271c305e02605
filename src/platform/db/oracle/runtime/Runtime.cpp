// One entry point for the driver; the families register themselves in their own files.
#include "platform/db/oracle/runtime/Runtime.h"

#include "platform/db/oracle/runtime/RuntimeFunctions.h"

namespace zdb::oracle {

void registerRuntime(sqlite3 *db, Session *session) {
    registerConversionFunctions(db, session);
    registerTextFunctions(db, session);
    registerDateFunctions(db, session);
    registerNumberFunctions(db, session);
    registerSessionFunctions(db, session);
}

} // namespace zdb::oracle
