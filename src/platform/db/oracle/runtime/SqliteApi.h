// The SQLite API as the run-time calls it. Built into the database client, it calls SQLite
// directly; built into the loadable extension (ZDB_SQLITE_EXTENSION), every sqlite3_* call
// goes through the routine table of the SQLite that loaded it (sqlite3ext.h), so that the
// extension works in whichever process loads it and links no SQLite of its own.
#pragma once

#ifdef ZDB_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
