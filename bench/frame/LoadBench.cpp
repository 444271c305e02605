// Time from dlopen of the plug-in to the return of DBSync (library load, LibInit, binding).
// Each run is a fresh child process of this one, so every load is a first load; the parent
// reports the median. Two hosts: one without Qt (the library loads Qt's GUI libraries and
// makes the application), and, with --qt-host, one that already runs a QApplication.
//
//   zelta-bench-load LIBRARY DATABASE [RUNS] [--qt-host]
#include "platform/db/zelta_db.h"
#include "reports/r206/r206.h"

#include <QApplication>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

// One run: prints the milliseconds from dlopen to DBSync's return; non-zero on failure.
int child(const char *library, const char *database, bool qtHost) {
    int argc = 1;
    char name[] = "zelta-bench-load";
    char *argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    if (qtHost) {
        app = std::make_unique<QApplication>(argc, argv);
    }
    char err[512];
    const std::string params = std::string("DATABASE=") + database;
    zdb_connection *c = zdb_connect("SQLITE", params.c_str(), err, sizeof err);
    if (c == nullptr) {
        std::fprintf(stderr, "connect: %s\n", err);
        return 1;
    }
    const char *names[] = {"name", "value", "n"};
    const char *values[] = {"*BDE*LANGUAGE", "1", "1"};
    if (zdb_execute(c,
                    "insert into zelta.zelta_session (name, c_value, n_value) "
                    "values (:name, :value, :n)",
                    3, names, values, err, sizeof err) != 0) {
        std::fprintf(stderr, "insert: %s\n", err);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    void *lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    DBSyncFn dbSync;
    LibExitFn libExit;
    LibLastErrorFn lastError;
    *reinterpret_cast<void **>(&dbSync) = dlsym(lib, "DBSync");
    *reinterpret_cast<void **>(&libExit) = dlsym(lib, "LibExit");
    *reinterpret_cast<void **>(&lastError) = dlsym(lib, "LibLastError");
    dbSync(0, c, 0);
    const auto end = std::chrono::steady_clock::now();

    const bool ok = lastError()[0] == '\0';
    if (!ok) {
        std::fprintf(stderr, "DBSync: %s\n", lastError());
    }
    libExit();
    dlclose(lib);
    zdb_disconnect(c);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return ok ? 0 : 1;
}

double runChild(const char *self, const char *library, const char *database, bool qtHost) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string mode = qtHost ? "--child-qt" : "--child";
    std::string lib = library;
    std::string db = database;
    char *argv[] = {const_cast<char *>(self), mode.data(), lib.data(), db.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::strtod(out.c_str(), nullptr);
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string(argv[1]).rfind("--child", 0) == 0) {
        return child(argv[2], argv[3], std::string(argv[1]) == "--child-qt");
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool qtHost = std::erase(args, std::string("--qt-host")) > 0;
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: %s LIBRARY DATABASE [RUNS] [--qt-host]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = args.size() == 3 ? std::max(1, std::atoi(args[2].c_str())) : 21;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t = runChild("/proc/self/exe", args[0].c_str(), args[1].c_str(), qtHost);
        if (t < 0) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("dlopen -> DBSync return, %s, %d runs (offscreen): median %.1f ms, "
                "min %.1f ms, max %.1f ms\n",
                qtHost ? "host with a QApplication" : "host without Qt", runs, ms[ms.size() / 2],
                ms.front(), ms.back());
    return 0;
}
