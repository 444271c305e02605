/* Orders of calls an unattended host may make, each in a process of its own: every export
   must return, with LibLastError telling what went wrong, and open no window or message box
   that nobody would close (ctest's timeout fails a call that waits for one).
   Arguments: the library's path, a scratch folder, the name of the call order. */
#include "platform/db/zelta_db.h"
#include "reports/r206/r206.h"

#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static DBSyncFn dbSync;
static ExReportFn openReport;
static LibExitFn libExit;
static LibLastErrorFn lastError;
static int failures = 0;

static void expectError(const char *call, const char *fragment) {
    const char *text = lastError();
    if (text[0] == '\0' || (fragment != NULL && strstr(text, fragment) == NULL)) {
        fprintf(stderr, "%s: expected an error%s%s, got \"%s\"\n", call,
                fragment ? " containing " : "", fragment ? fragment : "", text);
        ++failures;
    }
}

/* A database of its own in the scratch folder: empty, or with the session table alone. */
static zdb_connection *scratchDatabase(const char *folder, const char *name, int withSession) {
    char path[4096];
    char params[4200];
    char err[512];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    unlink(path);
    snprintf(params, sizeof params, "DATABASE=%s\nCREATE DATABASE=YES", path);
    zdb_connection *c = zdb_connect("SQLITE", params, err, sizeof err);
    if (c == NULL) {
        fprintf(stderr, "connect failed: %s\n", err);
        return NULL;
    }
    if (withSession && zdb_execute(c,
                                   "create table zelta.zelta_session (name varchar2(100), c_value "
                                   "varchar2(4000), n_value number)",
                                   0, NULL, NULL, err, sizeof err) != 0) {
        fprintf(stderr, "create failed: %s\n", err);
        zdb_disconnect(c);
        return NULL;
    }
    return c;
}

static void *reportFromAnotherThread(void *unused) {
    (void)unused;
    openReport(0, 1);
    expectError("Ex_F from another thread", "linha de execução");
    dbSync(0, NULL, 0);
    expectError("DBSync from another thread", "linha de execução");
    return NULL;
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s LIBRARY FOLDER CALL-ORDER\n", argv[0]);
        return 2;
    }
    const char *folder = argv[2];
    const char *order = argv[3];
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        fprintf(stderr, "dlopen failed: %s\n", dlerror());
        return 1;
    }
    *(void **)(&dbSync) = dlsym(lib, "DBSync");
    *(void **)(&openReport) = dlsym(lib, "Ex_F_RRelatorioEmbarqueRastreabilidade_v2");
    *(void **)(&libExit) = dlsym(lib, "LibExit");
    *(void **)(&lastError) = dlsym(lib, "LibLastError");
    if (!dbSync || !openReport || !libExit || !lastError) {
        fprintf(stderr, "an export is missing\n");
        return 1;
    }

    zdb_connection *c = NULL;
    if (strcmp(order, "empty-database") == 0) {
        c = scratchDatabase(folder, "empty.sqlite", 0);
        dbSync(0, c, 0);
        expectError("DBSync on an empty database", "ZELTA_SESSION");
    } else if (strcmp(order, "empty-database-then-report") == 0) {
        /* The host schema is missing: the report's first query fails while its window
           shows, with no event loop running to carry a message box. */
        c = scratchDatabase(folder, "empty.sqlite", 0);
        dbSync(0, c, 0);
        expectError("DBSync on an empty database", "ZELTA_SESSION");
        openReport(0, 0);
        expectError("Ex_F after DBSync failed on an empty database", NULL);
    } else if (strcmp(order, "report-before-dbsync") == 0) {
        /* The library's own log-in has no settings to go by here. */
        openReport(0, 0);
        expectError("Ex_F before DBSync", "DBSync");
    } else if (strcmp(order, "null-handle-then-report") == 0) {
        dbSync(0, NULL, 0);
        expectError("DBSync(NULL)", "handle");
        openReport(0, 0);
        expectError("Ex_F after a refused DBSync", NULL);
    } else if (strcmp(order, "host-disconnected") == 0) {
        c = scratchDatabase(folder, "session.sqlite", 1);
        dbSync(0, c, 0);
        if (lastError()[0] != '\0') {
            fprintf(stderr, "DBSync failed: %s\n", lastError());
            ++failures;
        }
        zdb_disconnect(c);
        c = NULL;
        openReport(0, 0);
        expectError("Ex_F after the host disconnected", NULL);
    } else if (strcmp(order, "another-thread") == 0) {
        pthread_t thread;
        pthread_create(&thread, NULL, reportFromAnotherThread, NULL);
        pthread_join(thread, NULL);
    } else {
        fprintf(stderr, "unknown call order %s\n", order);
        return 2;
    }
    libExit();
    dlclose(lib);
    if (c != NULL) {
        zdb_disconnect(c);
    }
    if (failures == 0) {
        printf("%s: every call returned with its error\n", order);
    }
    return failures == 0 ? 0 : 1;
}
