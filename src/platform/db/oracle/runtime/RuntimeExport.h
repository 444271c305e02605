// Symbol visibility of the dialect's run-time: it is linked into the shared database client,
// and modules of host objects loaded at run time call the classes marked here, so they stay
// visible even when the client hides everything else. Inside the loadable extension nothing
// but its entry point is visible: a process that holds the client as well must not mix the two
// copies.
#pragma once

#ifdef ZDB_SQLITE_EXTENSION
#define ZDB_ORACLE_EXPORT
#else
#define ZDB_ORACLE_EXPORT __attribute__((visibility("default")))
#endif
