// A throw-away PostgreSQL 15 server for tests: a cluster made with initdb in a temporary
// folder, run by an unprivileged user (postgres, through runuser, when the tests run as
// root, since initdb refuses root), listening on a free loopback port with its socket inside
// the folder, and reached through libpq or PostgreSQL's ODBC driver named by its library path
// (ZELTA_ODBC_DRIVER_DIR), so no ODBC configuration file is needed. The server stops when the
// object goes, also when a test failed; its process group is killed when a clean stop does not end
// it, and it is told to quit should the test program itself die.
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ztest {

class PostgresServer {
public:
    static constexpr const char *kBin = "/usr/lib/postgresql/15/bin";
    static constexpr const char *kUser = "zelta";

    PostgresServer() {
        if (!folder_.isValid()) {
            throw std::runtime_error("no temporary folder for the PostgreSQL cluster");
        }
        asRoot_ = geteuid() == 0;
        if (asRoot_) {
            const passwd *pw = getpwnam("postgres");
            if (!pw) {
                throw std::runtime_error("user postgres is missing (package postgresql-15)");
            }
            if (chown(folder_.path().toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0) {
                throw std::runtime_error("cannot hand the cluster folder to postgres");
            }
        }
        run({bin("initdb"), QStringLiteral("-D"), dataDir(), QStringLiteral("-U"),
             QString::fromLatin1(kUser), QStringLiteral("-A"), QStringLiteral("trust"),
             QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
             QStringLiteral("-N")});
        port_ = freePort();
        start();
    }

    ~PostgresServer() { stop(); }

    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    int port() const { return port_; }

#ifdef ZELTA_ODBC_DRIVER_DIR
    // A DSN-less connection string for the ODBC driver; the user comes from the parameters.
    QString connectionString() const {
        return QStringLiteral("Driver=%1/psqlodbcw.so;Server=127.0.0.1;Port=%2;Database=postgres")
            .arg(QStringLiteral(ZELTA_ODBC_DRIVER_DIR))
            .arg(port_);
    }

    // Connection parameters of the ODBC client for this server.
    QString params(const QString &more = QString()) const {
        return QStringLiteral("CONNECTION STRING=%1\nUSER NAME=%2\n%3")
            .arg(connectionString(), QString::fromLatin1(kUser), more);
    }
#endif

    // A libpq connection string; the user comes from the parameters.
    QString libpqConnectionString(const QString &database = QStringLiteral("postgres")) const {
        return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2").arg(port_).arg(database);
    }

    // Connection parameters of the native client for this server.
    QString libpqParams(const QString &more = QString(),
                        const QString &database = QStringLiteral("postgres")) const {
        return QStringLiteral("CONNECTION STRING=%1\nUSER NAME=%2\n%3")
            .arg(libpqConnectionString(database), QString::fromLatin1(kUser), more);
    }

    // Stops or resumes one server process (a backend), as a frozen machine would.
    static void freeze(pid_t backend) { ::kill(backend, SIGSTOP); }
    static void thaw(pid_t backend) { ::kill(backend, SIGCONT); }

    // Stops at once, as a crash would: the clients' connections break.
    void kill() { stopWith(QStringLiteral("immediate")); }

    void stop() { stopWith(QStringLiteral("fast")); }

private:
    QString dataDir() const { return folder_.filePath(QStringLiteral("data")); }
    static QString bin(const char *program) {
        return QString::fromLatin1(kBin) + u'/' + QString::fromLatin1(program);
    }

    QStringList asServerUser(const QStringList &command) const {
        if (!asRoot_) {
            return command;
        }
        return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"),
                           QStringLiteral("postgres"), QStringLiteral("--")} +
               command;
    }

    void run(const QStringList &command, bool mustSucceed = true) const {
        const QStringList full = asServerUser(command);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(full.first(), full.mid(1));
        const bool done = p.waitForFinished(120000);
        if (mustSucceed && (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)) {
            throw std::runtime_error("failed: " + full.join(u' ').toStdString() + "\n" +
                                     p.readAll().toStdString());
        }
    }

    static int freePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &length) != 0) {
            if (fd >= 0) {
                close(fd);
            }
            throw std::runtime_error("no free loopback port");
        }
        close(fd);
        return ntohs(addr.sin_port);
    }

    void start() {
        const QStringList command({bin("postgres"), QStringLiteral("-D"), dataDir(),
                                   QStringLiteral("-p"), QString::number(port_),
                                   QStringLiteral("-k"), folder_.path(), QStringLiteral("-c"),
                                   QStringLiteral("listen_addresses=127.0.0.1"),
                                   QStringLiteral("-c"), QStringLiteral("fsync=off"),
                                   QStringLiteral("-c"), QStringLiteral("logging_collector=off")});
        std::vector<std::string> args;
        for (const QString &a : command) {
            args.push_back(a.toStdString());
        }
        const std::string log = folder_.filePath(QStringLiteral("server.log")).toStdString();
        const passwd *pw = asRoot_ ? getpwnam("postgres") : nullptr;
        const uid_t uid = pw ? pw->pw_uid : getuid();
        const gid_t gid = pw ? pw->pw_gid : getgid();
        pid_ = fork();
        if (pid_ < 0) {
            throw std::runtime_error("fork failed");
        }
        if (pid_ == 0) {
            // A group of its own, so that a last-resort kill reaches the server's children.
            setpgid(0, 0);
            std::vector<char *> argv;
            for (std::string &a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) {
                _exit(126);
            }
            if (asRoot_ && (setgroups(1, &gid) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
                _exit(125);
            }
            // Set after the change of user, which clears it: immediate shutdown when the
            // test program dies.
            prctl(PR_SET_PDEATHSIG, SIGQUIT);
            execv(argv[0], argv.data());
            _exit(127);
        }
        setpgid(pid_, pid_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            QProcess ready;
            ready.start(bin("pg_isready"),
                        {QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("-p"), QString::number(port_)});
            ready.waitForFinished(10000);
            if (ready.exitStatus() == QProcess::NormalExit && ready.exitCode() == 0) {
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("PostgreSQL did not start; see its log in " +
                                         folder_.path().toStdString());
            }
            if (std::chrono::steady_clock::now() > deadline) {
                stop();
                throw std::runtime_error("PostgreSQL did not become ready in 60 s");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    void stopWith(const QString &mode) {
        if (pid_ <= 0) {
            return;
        }
        run({bin("pg_ctl"), QStringLiteral("stop"), QStringLiteral("-D"), dataDir(),
             QStringLiteral("-m"), mode, QStringLiteral("-w"), QStringLiteral("-t"),
             QStringLiteral("30")},
            false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(-pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        pid_ = -1;
    }

    QTemporaryDir folder_;
    bool asRoot_ = false;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace ztest
