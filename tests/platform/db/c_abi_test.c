/* The C interface used from plain C, as a host written in C would: connect, run commands
   with bound text parameters, read rows as text, stop early, and get errors as messages. */
#define _POSIX_C_SOURCE 200809L

#include "platform/db/zelta_db.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Failed checks are counted and the run goes on, so one run reports them all; main turns the count
   into its exit status. */
static int failures = 0;

/* The condition is evaluated once, so a call with side effects may stand inside it. The
   do/while(0) makes the macro a single statement that takes its own semicolon. */
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);               \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* The first argument is evaluated once, and a null there counts as a failure instead of reaching
   strcmp. The second is evaluated again when the check fails, so keep it a plain literal. */
#define CHECK_STR(actual, expected)                                                                \
    do {                                                                                           \
        const char *a_ = (actual);                                                                 \
        if (!a_ || strcmp(a_, (expected)) != 0) {                                                  \
            fprintf(stderr, "%s:%d: got \"%s\", expected \"%s\"\n", __FILE__, __LINE__,            \
                    a_ ? a_ : "(null)", (expected));                                               \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* Zero this before each query: collect adds to count and never resets it. Only the first 8 rows
   and 5 columns are kept, each text cut to 47 characters, while count goes on past 8. */
struct rows {
    int count;
    int stop_after; /* 0 = never stop */
    char text[8][5][48];
    /* Tells a NULL from an empty text, since collect stores "" for both. */
    int is_null[8][5];
    char names[5][16];
};

/* The row callback, called with ctx pointing at a struct rows. It copies the names and values it
   needs, so the checks do not depend on the library's pointers after it returns. */
static int collect(void *ctx, int ncols, const char *const *names, const char *const *values) {
    struct rows *r = ctx;
    if (r->count < 8) {
        for (int c = 0; c < ncols && c < 5; ++c) {
            snprintf(r->names[c], sizeof r->names[c], "%s", names[c]);
            r->is_null[r->count][c] = values[c] == NULL;
            snprintf(r->text[r->count][c], sizeof r->text[0][0], "%s", values[c] ? values[c] : "");
        }
    }
    /* Counted before the stop test, so stop_after = 1 makes the first call return non-zero. */
    ++r->count;
    return r->stop_after && r->count >= r->stop_after;
}

int main(void) {
    /* An array and not a pointer to a literal, because mkdtemp writes the final name over the X's. */
    char dir[] = "/tmp/zdb_c_abi_XXXXXX";
    if (!mkdtemp(dir)) {
        perror("mkdtemp");
        return 1;
    }
    char path[256];
    snprintf(path, sizeof path, "%s/host.db", dir);
    char params[400];
    snprintf(params, sizeof params,
             "USER NAME=host\nDATABASE=%s\nSQL DIALECT=SQLITE\nCREATE DATABASE=YES\n", path);
    char err[256];

    zdb_connection *none = zdb_connect("ORACLE", params, err, sizeof err);
    CHECK(none == NULL);
    CHECK(strstr(err, "DSN=") != NULL); /* ORACLE goes through ODBC, which needs a server */

    zdb_connection *c = zdb_connect("SQLITE", params, err, sizeof err);
    CHECK(c != NULL);
    if (!c) {
        fprintf(stderr, "%s\n", err);
        return 1;
    }

    /* Column x has no declared type, so the later 'texto' also tests a column that gives the
       library no type to go by. */
    CHECK(zdb_execute(c, "create table t (id NUMBER, nome VARCHAR2(20), d DATE, x)", 0, NULL, NULL,
                      err, sizeof err) == 0);
    /* Names match without regard to case: "ID" supplies :id and "nome" supplies :NOME. */
    const char *names[] = {"ID", "nome", "d"};
    /* A date goes in as a day count held in text: day 45000 is 2023-03-15 and .75 of a day is
       18:00, which is how the query below returns it. */
    const char *row1[] = {"1.5", "um", "45000.75"};
    /* A null pointer binds SQL NULL. The whole number 45000 comes back with its time written out
       as 00:00:00. */
    const char *row2[] = {"3", NULL, "45000"};
    const char *insert = "insert into t (id, nome, d) values (:id, :NOME, :d)";
    CHECK(zdb_execute(c, insert, 3, names, row1, err, sizeof err) == 0);
    CHECK(zdb_execute(c, insert, 3, names, row2, err, sizeof err) == 0);
    CHECK(zdb_execute(c, "insert into t (id, x) values (0.1, 'texto')", 0, NULL, NULL, err,
                      sizeof err) == 0);

    struct rows r;
    memset(&r, 0, sizeof r);
    const char *qnames[] = {"min"};
    const char *qvalues[] = {"0"};
    /* The ids 1.5, 3 and 0.1 are all above 0, so all three rows return; ordering by rowid gives
       the fixed row indexes that the checks below use. */
    CHECK(zdb_query(c, "select id, nome, d, x from t where id > :min order by rowid", 1, qnames,
                    qvalues, collect, &r, err, sizeof err) == 0);
    CHECK(r.count == 3);
    CHECK_STR(r.names[0], "id");
    CHECK_STR(r.names[2], "d");
    CHECK_STR(r.text[0][0], "1.5");
    CHECK_STR(r.text[0][1], "um");
    CHECK_STR(r.text[0][2], "2023-03-15 18:00:00");
    CHECK_STR(r.text[1][0], "3");
    CHECK(r.is_null[1][1]);
    CHECK_STR(r.text[1][2], "2023-03-15 00:00:00");
    CHECK_STR(r.text[2][0], "0.1");
    CHECK(r.is_null[2][2]);
    CHECK_STR(r.text[2][3], "texto");

    /* A non-zero return stops the rows. */
    memset(&r, 0, sizeof r);
    r.stop_after = 1;
    /* Stopping early is the callback's choice and no error, so the query still returns 0. */
    CHECK(zdb_query(c, "select id from t", 0, NULL, NULL, collect, &r, err, sizeof err) == 0);
    CHECK(r.count == 1);

    /* Errors: the database's message, cut to the buffer and still terminated. */
    CHECK(zdb_execute(c, "select nope from t", 0, NULL, NULL, err, sizeof err) != 0);
    CHECK_STR(err, "no such column: nope");
    char small[8];
    /* Eight bytes hold seven characters and the terminator, and "no such" is exactly seven. */
    CHECK(zdb_execute(c, "select nope from t", 0, NULL, NULL, small, sizeof small) != 0);
    CHECK_STR(small, "no such");
    /* A parameter without a value is an error that names it. r still holds the last query's rows
       here, which is harmless because it is cleared before its next use. */
    CHECK(zdb_query(c, "select :missing", 0, NULL, NULL, collect, &r, err, sizeof err) != 0);
    CHECK(strstr(err, "missing") != NULL);

    /* Several statements as one unit: begin, run, roll back when one fails. */
    CHECK(zdb_in_transaction(c) == 0);
    CHECK(zdb_begin(c, err, sizeof err) == 0);
    CHECK(zdb_in_transaction(c) == 1);
    CHECK(zdb_begin(c, err, sizeof err) != 0); /* one is open already */
    CHECK(strstr(err, "transação") != NULL);
    CHECK(zdb_execute(c, "delete from t", 0, NULL, NULL, err, sizeof err) == 0);
    /* The failed insert must not commit the delete before it; the count of 3 after the rollback
       shows that both were still one unit. */
    CHECK(zdb_execute(c, "insert into t (nope) values (1)", 0, NULL, NULL, err, sizeof err) != 0);
    CHECK(zdb_rollback(c, err, sizeof err) == 0);
    CHECK(zdb_in_transaction(c) == 0);
    memset(&r, 0, sizeof r);
    CHECK(zdb_query(c, "select id from t", 0, NULL, NULL, collect, &r, err, sizeof err) == 0);
    CHECK(r.count == 3); /* the delete was undone with the unit */
    CHECK(zdb_begin(c, err, sizeof err) == 0);
    /* Only the row with id 3 goes, which leaves 1.5 and 0.1 for the count of 2 after the commit. */
    CHECK(zdb_execute(c, "delete from t where id = 3", 0, NULL, NULL, err, sizeof err) == 0);
    CHECK(zdb_commit(c, err, sizeof err) == 0);
    memset(&r, 0, sizeof r);
    CHECK(zdb_query(c, "select id from t", 0, NULL, NULL, collect, &r, err, sizeof err) == 0);
    CHECK(r.count == 2);
    CHECK(zdb_commit(c, err, sizeof err) == 0); /* none open: nothing to do */

    zdb_disconnect(c);
    /* The old handle is passed on purpose: after a disconnect, calls that can report an error must
       do so, and zdb_in_transaction answers 0. */
    CHECK(zdb_execute(c, "select 1", 0, NULL, NULL, err, sizeof err) != 0);
    CHECK(zdb_begin(c, err, sizeof err) != 0);
    CHECK(zdb_in_transaction(c) == 0);
    zdb_disconnect(c); /* a second disconnect is harmless */

    /* The file goes first, since rmdir removes only an empty directory. */
    unlink(path);
    rmdir(dir);
    if (failures) {
        fprintf(stderr, "%d check(s) failed\n", failures);
    }
    /* The count itself is not returned: an exit status keeps only its low 8 bits, so 256 failures
       would read as success. */
    return failures ? 1 : 0;
}
