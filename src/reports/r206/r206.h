/* The C interface of the plug-in library libr206.so, for host programs. The host loads the
   library, calls DBSync with its open connection, opens the report as often as it likes and
   calls LibExit before unloading. The exports never let an error out: after a call,
   LibLastError tells what went wrong, and the library's error handler (once DBSync has
   installed it) has already shown it. A database the library cannot reach (DBSync's reading
   of the session rows, the report's log-in or first query) and a call from a thread other than
   the host's user-interface thread are told through LibLastError alone: nothing shows. */
#ifndef R206_H
#define R206_H

#include "platform/db/zelta_db.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Binds the library to the host's open connection; reads and consumes the "*BDE*" rows of
   zelta.zelta_session and applies their LANGUAGE. first and third are not read. */
void DBSync(int32_t first, zdb_connection *handle, int32_t third);
/* Opens report R206: modal (returns when it closes) when Modal is non-zero, modeless otherwise.
   first is not read. */
void Ex_F_RRelatorioEmbarqueRastreabilidade_v2(int32_t first, uint8_t Modal);
/* Frees what the library created at load. */
void LibExit(void);
/* UTF-8 text of the error that ended the calling thread's last call of an export, or an empty
   text when it succeeded; valid until that thread's next call of an export. */
const char *LibLastError(void);

typedef void (*DBSyncFn)(int32_t, zdb_connection *, int32_t);
typedef void (*ExReportFn)(int32_t, uint8_t);
typedef void (*LibExitFn)(void);
typedef const char *(*LibLastErrorFn)(void);

#ifdef __cplusplus
}
#endif

#endif
