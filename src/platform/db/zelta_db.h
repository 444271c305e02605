/* C interface of the database client for host programs. A host opens a connection here and
   hands the zdb_connection pointer to the plug-in, whose connection component attaches it;
   both sides link the same zelta_db library, so they share the one connection object. A
   connection is used by one thread at a time; only zdb_cancel may come from another. */
#ifndef ZELTA_DB_H
#define ZELTA_DB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */
typedef struct zdb_connection zdb_connection;
/* driver "SQLITE"; params are NAME=VALUE lines separated by '\n' (SQLITE: DATABASE=<path>).
   On failure returns NULL and writes a NUL-terminated message into err. */
zdb_connection *zdb_connect(const char *driver, const char *params, char *err, size_t errlen);
/* One statement, text parameters bound by name (names without the colon). 0 on success. */
int zdb_execute(zdb_connection *c, const char *sql, int nparams, const char *const *names,
                const char *const *values, char *err, size_t errlen);
/* A query; row() is called once per row with column names and values as text
   (NULL pointer = SQL null; dates as YYYY-MM-DD HH:MM:SS; numbers in C-locale shortest form).
   A non-zero return from row() stops the query. 0 on success. */
typedef int (*zdb_row_fn)(void *ctx, int ncols, const char *const *names, const char *const *values);
int zdb_query(zdb_connection *c, const char *sql, int nparams, const char *const *names,
              const char *const *values, zdb_row_fn row, void *ctx, char *err, size_t errlen);
/* Closes the connection; c is invalid afterwards. Called from a row callback of a query on
   the same connection, it stops that query as a non-zero return from row() does, and the
   connection closes when zdb_query returns (which then returns 0); meanwhile any other call
   on c fails as on a closed connection. */
void zdb_disconnect(zdb_connection *c);
/* Ends the statement running on c, from any thread: its zdb_execute or zdb_query returns
   non-zero with "ORA-01013: user requested cancel of current operation". Does nothing when
   no statement runs or c is not an open connection. */
void zdb_cancel(zdb_connection *c);
/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
