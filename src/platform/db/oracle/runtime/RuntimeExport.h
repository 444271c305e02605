// Symbol visibility of the dialect's run-time: it is linked into the shared database client,
// and modules of host objects loaded at run time call the classes marked here, so they stay
// visible even when the client hides everything else.
#pragma once

#define ZDB_ORACLE_EXPORT __attribute__((visibility("default")))
