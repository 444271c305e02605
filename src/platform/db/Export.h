// Symbol visibility of the database client: the library is built with hidden symbols, and
// only the C interface and the classes marked here are part of what other modules link to.
#pragma once

#define ZDB_EXPORT __attribute__((visibility("default")))
