/* A minimal ODBC driver for tests, loaded by path through unixODBC's driver manager. It
   reports itself as an Oracle server, appends the text of every prepared or directly executed
   statement to the file named by the environment variable ZELTA_ODBC_RECORD (records ended
   by the byte 0x1E), and the connection strings it is given to the file named by
   ZELTA_ODBC_RECORD_CONNECT, the same way, and the login timeouts it is given to
   ZELTA_ODBC_RECORD_LOGIN_TIMEOUT; it answers every statement with no rows: one text column
   X for a SELECT, nothing for anything else. */
#include <sql.h>
#include <sqlext.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

/* Stands in for a database server by answering ODBC calls with fixed results. The application's
   calls reach the exported functions through the driver manager. Handles are plain heap blocks: a
   Dbc keeps the autocommit setting, and a Stmt remembers whether its last text was a SELECT.
   Preparing or directly executing a statement sets that flag and writes the text to the record
   file, and the column count is later answered from the flag. Fetching reports the end of the data
   at once. */
#define EXPORT __attribute__((visibility("default")))

typedef struct {
    SQLULEN autocommit;
} Dbc;

typedef struct {
    Dbc *dbc;
    int isSelect;
} Stmt;

/* SQL_NTS marks zero-terminated text, so its length has to be measured; any other length is taken
   as a byte count and the text need not be terminated. */
static size_t textLength(const SQLCHAR *text, SQLINTEGER length) {
    return length == SQL_NTS ? strlen((const char *)text) : (size_t)length;
}

/* An unset variable turns this recording off, and a file that cannot be opened is passed over
   silently, so recording never changes what the ODBC call returns. The file is opened and closed
   for each record, so a test can read it between calls. */
static void append(const char *variable, const SQLCHAR *text, size_t n) {
    const char *path = getenv(variable);
    if (!path) {
        return;
    }
    FILE *f = fopen(path, "ab");
    if (f) {
        fwrite(text, 1, n, f);
        fputc(0x1E, f);
        fclose(f);
    }
}

/* Statement texts from SQLPrepare and SQLExecDirect both pass here. The flag is replaced each
   time, so a reused handle describes its latest text. */
static void record(Stmt *s, const SQLCHAR *text, SQLINTEGER length) {
    const size_t n = textLength(text, length);
    size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '\r')) {
        ++i;
    }
    /* Checking the remaining length first keeps the comparison inside text that has no terminator.
       For "\n select 1", n is 10 and i is 2, so 8 characters remain and the flag becomes 1. A
       query opening with WITH or a comment counts as no SELECT. */
    s->isSelect = n - i >= 6 && strncasecmp((const char *)text + i, "select", 6) == 0;
    append("ZELTA_ODBC_RECORD", text, n);
}

/* Gives the full length even when the buffer is too short, as ODBC callers expect for detecting
   truncation. "Oracle" with size 4 stores "Ora" and a terminator, but reports 6. */
static void copyText(const char *value, SQLPOINTER out, SQLSMALLINT size, SQLSMALLINT *length) {
    const size_t n = strlen(value);
    if (length) {
        *length = (SQLSMALLINT)n;
    }
    /* A size of zero must be kept out, because size - 1 would wrap to a huge unsigned count. */
    if (out && size > 0) {
        const size_t m = n < (size_t)size - 1 ? n : (size_t)size - 1;
        memcpy(out, value, m);
        ((char *)out)[m] = '\0';
    }
}

EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE *output) {
    if (type == SQL_HANDLE_ENV) {
        *output = calloc(1, 16);
    } else if (type == SQL_HANDLE_DBC) {
        Dbc *d = calloc(1, sizeof(Dbc));
        /* ODBC connections start in autocommit mode, so a caller that reads the attribute before
           setting it gets the standard answer. */
        d->autocommit = SQL_AUTOCOMMIT_ON;
        *output = d;
    } else if (type == SQL_HANDLE_STMT) {
        /* Zeroed memory leaves isSelect at 0, so a statement with no text yet has no result
           columns. */
        Stmt *s = calloc(1, sizeof(Stmt));
        s->dbc = (Dbc *)input;
        *output = s;
    } else {
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
    (void)type;
    /* Each handle type is a single calloc block owning nothing else, so one free serves them all.
       A statement only points at its connection and does not free it. */
    free(handle);
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLSetEnvAttr(SQLHENV env, SQLINTEGER attribute, SQLPOINTER value,
                               SQLINTEGER length) {
    (void)env, (void)attribute, (void)value, (void)length;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLDriverConnect(SQLHDBC dbc, SQLHWND window, SQLCHAR *in, SQLSMALLINT inLength,
                                  SQLCHAR *out, SQLSMALLINT outSize, SQLSMALLINT *outLength,
                                  SQLUSMALLINT completion) {
    (void)window, (void)completion;
    (void)dbc;
    /* The string is recorded exactly as received. SQLConnect, by contrast, records nothing. */
    append("ZELTA_ODBC_RECORD_CONNECT", in, textLength(in, inLength));
    copyText("", out, outSize, outLength);
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLConnect(SQLHDBC dbc, SQLCHAR *dsn, SQLSMALLINT dsnLength, SQLCHAR *user,
                            SQLSMALLINT userLength, SQLCHAR *password, SQLSMALLINT passwordLength) {
    (void)dbc, (void)dsn, (void)dsnLength, (void)user, (void)userLength, (void)password,
        (void)passwordLength;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLDisconnect(SQLHDBC dbc) {
    (void)dbc;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLGetInfo(SQLHDBC dbc, SQLUSMALLINT info, SQLPOINTER value, SQLSMALLINT size,
                            SQLSMALLINT *length) {
    (void)dbc;
    switch (info) {
    case SQL_DBMS_NAME:
        copyText("Oracle", value, size, length);
        return SQL_SUCCESS;
    case SQL_DBMS_VER:
        copyText("19.00.0000", value, size, length);
        return SQL_SUCCESS;
    case SQL_DRIVER_NAME:
        copyText("librecording.so", value, size, length);
        return SQL_SUCCESS;
    case SQL_DRIVER_ODBC_VER:
    case SQL_DRIVER_VER:
        copyText("03.00", value, size, length);
        return SQL_SUCCESS;
    default:
        /* Other items are answered as a zero number: four bytes when the caller's size is 4,
           otherwise two, the width of SQLUSMALLINT. */
        if (value) {
            memset(value, 0, size == 4 ? 4 : 2);
        }
        return SQL_SUCCESS;
    }
}

/* For these integer attributes ODBC passes the number in the pointer argument itself, so value is
   cast and not dereferenced. Attributes not handled here are accepted and forgotten. */
EXPORT SQLRETURN SQLSetConnectAttr(SQLHDBC dbc, SQLINTEGER attribute, SQLPOINTER value,
                                   SQLINTEGER length) {
    (void)length;
    if (attribute == SQL_ATTR_AUTOCOMMIT) {
        ((Dbc *)dbc)->autocommit = (SQLULEN)value;
    } else if (attribute == SQL_ATTR_LOGIN_TIMEOUT) {
        char seconds[32];
        /* A timeout of 15 is recorded as the text 15. A 64-bit number needs at most 20 digits, so
           the buffer holds it with its terminator. */
        const int n = snprintf(seconds, sizeof seconds, "%lu", (unsigned long)(SQLULEN)value);
        append("ZELTA_ODBC_RECORD_LOGIN_TIMEOUT", (const SQLCHAR *)seconds, (size_t)n);
    }
    return SQL_SUCCESS;
}

/* The two attributes have different widths, SQLULEN and SQLUINTEGER, and each must be written
   through its own type. The connection is always reported alive. */
EXPORT SQLRETURN SQLGetConnectAttr(SQLHDBC dbc, SQLINTEGER attribute, SQLPOINTER value,
                                   SQLINTEGER size, SQLINTEGER *length) {
    (void)size, (void)length;
    if (attribute == SQL_ATTR_AUTOCOMMIT) {
        *(SQLULEN *)value = ((Dbc *)dbc)->autocommit;
    } else if (attribute == SQL_ATTR_CONNECTION_DEAD) {
        *(SQLUINTEGER *)value = SQL_CD_FALSE;
    } else {
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

/* Commit and rollback both succeed without effect, since no data is kept. */
EXPORT SQLRETURN SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion) {
    (void)type, (void)handle, (void)completion;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLPrepare(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length) {
    record((Stmt *)stmt, text, length);
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLExecDirect(SQLHSTMT stmt, SQLCHAR *text, SQLINTEGER length) {
    record((Stmt *)stmt, text, length);
    return SQL_SUCCESS;
}

/* Adds no record: a statement prepared once and executed three times appears once in the file,
   while each SQLExecDirect call adds its own. */
EXPORT SQLRETURN SQLExecute(SQLHSTMT stmt) {
    (void)stmt;
    return SQL_SUCCESS;
}

/* Bound values are not kept, so the record holds the statement text with its parameter markers
   only. */
EXPORT SQLRETURN SQLBindParameter(SQLHSTMT stmt, SQLUSMALLINT number, SQLSMALLINT io,
                                  SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size,
                                  SQLSMALLINT digits, SQLPOINTER value, SQLLEN bufferSize,
                                  SQLLEN *indicator) {
    (void)stmt, (void)number, (void)io, (void)cType, (void)sqlType, (void)size, (void)digits,
        (void)value, (void)bufferSize, (void)indicator;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLNumResultCols(SQLHSTMT stmt, SQLSMALLINT *count) {
    *count = ((Stmt *)stmt)->isSelect ? 1 : 0;
    return SQL_SUCCESS;
}

/* Gives the same answer for any column number, as a SELECT has just one column. */
EXPORT SQLRETURN SQLDescribeCol(SQLHSTMT stmt, SQLUSMALLINT column, SQLCHAR *name,
                                SQLSMALLINT nameSize, SQLSMALLINT *nameLength, SQLSMALLINT *type,
                                SQLULEN *size, SQLSMALLINT *digits, SQLSMALLINT *nullable) {
    (void)stmt, (void)column;
    copyText("X", name, nameSize, nameLength);
    *type = SQL_VARCHAR;
    *size = 10;
    *digits = 0;
    *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLRowCount(SQLHSTMT stmt, SQLLEN *count) {
    (void)stmt;
    *count = 0;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLSetStmtAttr(SQLHSTMT stmt, SQLINTEGER attribute, SQLPOINTER value,
                                SQLINTEGER length) {
    (void)stmt, (void)length;
    /* SQLFetch never writes to this address, so the row count is set to zero when the address is
       registered. */
    if (attribute == SQL_ATTR_ROWS_FETCHED_PTR && value) {
        *(SQLULEN *)value = 0;
    }
    return SQL_SUCCESS;
}

/* The buffers are not remembered, as no row will ever fill them. */
EXPORT SQLRETURN SQLBindCol(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value,
                            SQLLEN size, SQLLEN *indicator) {
    (void)stmt, (void)column, (void)type, (void)value, (void)size, (void)indicator;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLFetch(SQLHSTMT stmt) {
    (void)stmt;
    return SQL_NO_DATA;
}

EXPORT SQLRETURN SQLGetData(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value,
                            SQLLEN size, SQLLEN *indicator) {
    (void)stmt, (void)column, (void)type, (void)value, (void)size, (void)indicator;
    return SQL_NO_DATA;
}

EXPORT SQLRETURN SQLMoreResults(SQLHSTMT stmt) {
    (void)stmt;
    return SQL_NO_DATA;
}

/* No option clears the SELECT flag, so the statement still describes its columns afterwards. */
EXPORT SQLRETURN SQLFreeStmt(SQLHSTMT stmt, SQLUSMALLINT option) {
    (void)stmt, (void)option;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLCloseCursor(SQLHSTMT stmt) {
    (void)stmt;
    return SQL_SUCCESS;
}

EXPORT SQLRETURN SQLCancel(SQLHSTMT stmt) {
    (void)stmt;
    return SQL_SUCCESS;
}

/* No diagnostic records are kept, so even a call answered with SQL_ERROR has no message to fetch. */
EXPORT SQLRETURN SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number,
                               SQLCHAR *state, SQLINTEGER *native, SQLCHAR *message,
                               SQLSMALLINT size, SQLSMALLINT *length) {
    (void)type, (void)handle, (void)number, (void)state, (void)native, (void)message, (void)size,
        (void)length;
    return SQL_NO_DATA;
}
