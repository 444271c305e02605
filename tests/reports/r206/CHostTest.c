/* A plain C host: loads the built plug-in with dlopen, without any Qt application of its own,
   and drives the exports on a demo database. Arguments: the library's path, the database's. */
#include "platform/db/zelta_db.h"
#include "reports/r206/r206.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

#define CHECK(cond, what)                                                                          \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, what);                              \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

static int countRow(void *ctx, int ncols, const char *const *names, const char *const *values) {
    (void)ncols;
    (void)names;
    (void)values;
    ++*(int *)ctx;
    return 0;
}

static int countWhere(zdb_connection *c, const char *sql) {
    char err[512];
    int n = 0;
    if (zdb_query(c, sql, 0, NULL, NULL, countRow, &n, err, sizeof err) != 0) {
        fprintf(stderr, "query failed: %s\n", err);
        return -1;
    }
    return n;
}

static void writeRow(zdb_connection *c, const char *name, const char *value, const char *order) {
    const char *names[] = {"name", "value", "n"};
    const char *values[] = {name, value, order};
    char err[512];
    if (zdb_execute(c,
                    "insert into zelta.zelta_session (name, c_value, n_value) "
                    "values (:name, :value, :n)",
                    3, names, values, err, sizeof err) != 0) {
        fprintf(stderr, "insert failed: %s\n", err);
        ++failures;
    }
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY DATABASE\n", argv[0]);
        return 2;
    }
    char params[4096];
    char err[512];
    snprintf(params, sizeof params, "DATABASE=%s", argv[2]);
    zdb_connection *c = zdb_connect("SQLITE", params, err, sizeof err);
    if (c == NULL) {
        fprintf(stderr, "connect failed: %s\n", err);
        return 1;
    }
    writeRow(c, "*BDE*USER NAME", "DEMO", "1");
    writeRow(c, "*BDE*LANGUAGE", "2", "2");
    writeRow(c, "OUTRO*BDE*", "fica", "3");

    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        fprintf(stderr, "dlopen failed: %s\n", dlerror());
        zdb_disconnect(c);
        return 1;
    }
    /* Only the four exports are visible; the library's internals are not. */
    CHECK(dlsym(lib, "F_Erro") == NULL, "a global of the library is visible");
    CHECK(dlsym(lib, "_ZN4r2067LibInitEv") == NULL, "LibInit is visible");
    /* POSIX's way of turning dlsym's object pointer into a function pointer. */
    DBSyncFn dbSync;
    ExReportFn openReport;
    LibExitFn libExit;
    LibLastErrorFn lastError;
    *(void **)(&dbSync) = dlsym(lib, "DBSync");
    *(void **)(&openReport) = dlsym(lib, "Ex_F_RRelatorioEmbarqueRastreabilidade_v2");
    *(void **)(&libExit) = dlsym(lib, "LibExit");
    *(void **)(&lastError) = dlsym(lib, "LibLastError");
    if (!dbSync || !openReport || !libExit || !lastError) {
        fprintf(stderr, "an export is missing\n");
        dlclose(lib);
        zdb_disconnect(c);
        return 1;
    }
    CHECK(strcmp(lastError(), "") == 0, "an error before any call");

    dbSync(0, c, 0);
    if (lastError()[0] != '\0') {
        fprintf(stderr, "DBSync: %s\n", lastError());
    }
    CHECK(lastError()[0] == '\0', "DBSync failed");
    CHECK(countWhere(c, "select name from zelta.zelta_session where name like '*BDE*%'") == 0,
          "the *BDE* rows were not consumed");
    CHECK(countWhere(c, "select name from zelta.zelta_session where name = 'OUTRO*BDE*'") == 1,
          "a row not beginning with *BDE* was touched");

    /* A null, foreign or closed handle is refused at once, without waiting on the error
       dialog (which DBSync has installed by now and which nobody here would close). */
    zdb_connection *closed = zdb_connect("SQLITE", params, err, sizeof err);
    zdb_disconnect(closed);
    zdb_connection *bad[] = {NULL, (zdb_connection *)(void *)err, closed};
    for (size_t i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
        dbSync(0, bad[i], 0);
        CHECK(strstr(lastError(), "handle") != NULL, "a bad handle was not refused");
    }
    CHECK(countWhere(c, "select name from zelta.zelta_session where name = 'OUTRO*BDE*'") == 1,
          "a refused DBSync touched the session table");

    /* Two modeless reports: both open beside the host, no message loop needed. */
    openReport(0, 0);
    CHECK(lastError()[0] == '\0', "first modeless report failed");
    openReport(0, 0);
    CHECK(lastError()[0] == '\0', "second modeless report failed");

    /* Binding again finds no rows: the first call consumed them. */
    dbSync(0, c, 0);
    CHECK(lastError()[0] == '\0', "second DBSync failed");

    libExit();
    CHECK(lastError()[0] == '\0', "LibExit failed");
    /* After LibExit an export reports instead of failing silently or crashing. */
    dbSync(0, c, 0);
    CHECK(lastError()[0] != '\0', "DBSync after LibExit reported no error");

    dlclose(lib);
    zdb_execute(c, "delete zelta.zelta_session where name = 'OUTRO*BDE*'", 0, NULL, NULL, err,
                sizeof err);
    zdb_disconnect(c);
    if (failures == 0) {
        printf("C host: all checks passed\n");
    }
    return failures == 0 ? 0 : 1;
}
