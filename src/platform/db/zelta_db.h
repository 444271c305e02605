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
/* driver "SQLITE", "ODBC" or "POSTGRESQL"; params are NAME=VALUE lines separated by '\n'
   (SQLITE: DATABASE=<path>; POSTGRESQL: CONNECTION STRING=<libpq connection string or URI>,
   USER NAME, PASSWORD, SERVER TIMEOUT and LOCK TIMEOUT in seconds).
   On failure returns NULL and writes a NUL-terminated message into err. A missing database
   file is an error unless the line CREATE DATABASE=YES asks to create it.
   Transactions: by default a connection behaves as on Oracle: the first statement that
   changes data opens a transaction, which stays pending until zdb_commit/zdb_rollback (or a
   COMMIT/ROLLBACK statement); DDL commits what is pending first. With the line
   SQLPASSTHRU MODE=SHARED AUTOCOMMIT each statement commits on its own unless zdb_begin
   opened a transaction. Either way, to run several statements as one unit: zdb_begin, the
   statements, then zdb_commit, or zdb_rollback when one of them failed. zdb_disconnect
   rolls back what is still pending. */
zdb_connection *zdb_connect(const char *driver, const char *params, char *err, size_t errlen);
/* A connection over the host's own open ODBC connection (an SQLHDBC of unixODBC), without a
   second log-in; params as for zdb_connect (SQL DIALECT=ORACLE|SQLITE|NATIVE may force the
   dialect the server's name gives). The library changes none of its attributes (autocommit
   included) and never commits or rolls back on it: zdb_begin, zdb_commit and zdb_rollback
   are refused, and the host's own setup decides when changes commit. zdb_disconnect leaves
   the SQLHDBC open and usable. On failure returns NULL and writes the message into err;
   so it refuses what the driver manager can tell: a handle that is no connection handle of
   it (an environment handle, one already freed) and a connection handle not connected. A
   pointer that is no handle at all (a stray value) is the caller's error: the driver manager
   may crash on it before anything can be checked. */
zdb_connection *zdb_attach_odbc(void *hdbc, const char *params, char *err, size_t errlen);
/* A connection over the host's own open libpq connection (a PGconn), without a second
   log-in; params as for zdb_connect. The library changes no session setting of it and never
   ends a transaction the host began (a savepoint guards each of its statements inside one):
   zdb_begin, zdb_commit and zdb_rollback are refused. zdb_disconnect leaves the PGconn open.
   On failure returns NULL and writes the message into err. */
zdb_connection *zdb_attach_postgres(void *pgconn, const char *params, char *err, size_t errlen);
/* One statement, text parameters bound by name (names without the colon). 0 on success. */
int zdb_execute(zdb_connection *c, const char *sql, int nparams, const char *const *names,
                const char *const *values, char *err, size_t errlen);
/* A query; row() is called once per row with column names and values as text
   (NULL pointer = SQL null; dates as YYYY-MM-DD HH:MM:SS; numbers as plain decimal text with
   '.' and every digit the value holds, "0.5", "1000000000000000"; a server's exact decimals
   through ODBC as the server's decimal text).
   A non-zero return from row() stops the query. 0 on success. */
typedef int (*zdb_row_fn)(void *ctx, int ncols, const char *const *names, const char *const *values);
int zdb_query(zdb_connection *c, const char *sql, int nparams, const char *const *names,
              const char *const *values, zdb_row_fn row, void *ctx, char *err, size_t errlen);
/* Explicit transactions; 0 on success. zdb_begin fails while a transaction is open;
   zdb_commit and zdb_rollback with none open do nothing. zdb_in_transaction: 1 while a
   transaction is open (explicit or opened by a change), 0 otherwise or on a bad handle. */
int zdb_begin(zdb_connection *c, char *err, size_t errlen);
int zdb_commit(zdb_connection *c, char *err, size_t errlen);
int zdb_rollback(zdb_connection *c, char *err, size_t errlen);
int zdb_in_transaction(zdb_connection *c);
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
