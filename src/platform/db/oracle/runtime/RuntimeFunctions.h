// The families of SQL functions of the run-time, each registered by its own file; Runtime.cpp
// registers them all. Internal to the run-time.
#pragma once

#include "platform/db/oracle/runtime/SqliteApi.h"

namespace zdb::oracle {

class Session;

void registerConversionFunctions(sqlite3 *db, Session *session);
void registerTextFunctions(sqlite3 *db, Session *session);
void registerDateFunctions(sqlite3 *db, Session *session);
void registerNumberFunctions(sqlite3 *db, Session *session);
void registerSessionFunctions(sqlite3 *db, Session *session);

} // namespace zdb::oracle
