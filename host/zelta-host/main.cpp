// zelta-host: a demo host of the plug-in. It opens the embedded database (or a server) through
// the database client's C interface (making the demo database on the first run), leaves its
// session parameters for the plug-in, loads libr206.so from its own installation, binds it with
// DBSync, opens report R206 and releases everything in the order a host must.
#include "HostOptions.h"
#include "PluginLibrary.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/core/InstallationSettings.h"
#include "platform/db/zelta_db.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// The demo database of this user: made on the first run, reused afterwards.
QString demoDatabasePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zelta/demo.sqlite"));
}

// Runs the demo-data generator installed beside this program; its messages go to the user.
void createDemoDatabase(const QString &path, const QString &user) {
    const QString generator =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zelta-demo-db"));
    if (!QFileInfo::exists(generator)) {
        throw std::runtime_error(
            QStringLiteral("Gerador do banco de demonstração não encontrado: %1")
                .arg(generator)
                .toStdString());
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1")
                                     .arg(QFileInfo(path).absolutePath())
                                     .toStdString());
    }
    out() << QStringLiteral("Primeira execução: criando o banco de demonstração em %1 ...\n")
                 .arg(path);
    out().flush();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(generator, {path, QStringLiteral("--user"), user});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(
            QStringLiteral("O gerador do banco de demonstração falhou (código %1).")
                .arg(process.exitCode())
                .toStdString());
    }
}

struct Connection {
    zdb_connection *handle = nullptr;
    ~Connection() {
        if (handle != nullptr) {
            zdb_disconnect(handle);
        }
    }
};

int run(const host::HostOptions &options) {
    const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
    for (const QString &problem : settings.problems) {
        err() << problem << '\n';
    }
    QString user = options.user;
    if (user.isEmpty()) {
        user = settings.userName.isEmpty() ? QStringLiteral("ZELTA") : settings.userName.toUpper();
    }

    Connection connection;
    char message[1024] = {};
    QString path = options.databasePath;
    if (!options.odbc.isEmpty() || !options.postgres.isEmpty()) {
        const bool postgres = !options.postgres.isEmpty();
        // PostgreSQL's role names keep their case: the log-in is the name as typed (none at
        // all leaves it to the connection string), while the session rows below keep the
        // host's upper case.
        const QString login = !postgres                     ? user
                              : options.typedUser.isEmpty() ? settings.userName
                                                            : options.typedUser;
        // The password comes from the settings, never from the command line.
        QStringList params{QStringLiteral("CONNECTION STRING=") +
                           (postgres ? options.postgres : options.odbc)};
        if (!login.isEmpty()) {
            params << QStringLiteral("USER NAME=") + login;
        }
        params << QStringLiteral("PASSWORD=") + settings.password
               << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
        connection.handle =
            zdb_connect(postgres ? "POSTGRESQL" : "ODBC", params.join(u'\n').toUtf8().constData(),
                        message, sizeof message);
        if (connection.handle == nullptr) {
            err() << (postgres ? QStringLiteral("Não foi possível conectar ao PostgreSQL: %1\n")
                               : QStringLiteral("Não foi possível conectar pelo ODBC: %1\n"))
                         .arg(QString::fromUtf8(message));
            return 1;
        }
        hostdb::writeSessionRows(
            connection.handle,
            {{QStringLiteral("LANGUAGE"), QString::number(options.language)},
             {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company)},
             {QStringLiteral("USER NAME"), user}});
    } else {
        if (path.isEmpty()) {
            path = demoDatabasePath();
            if (!QFileInfo::exists(path)) {
                createDemoDatabase(path, user);
            }
        } else if (!QFileInfo::exists(path)) {
            err() << QStringLiteral("Banco de dados não encontrado: %1\n").arg(path);
            return 1;
        }
        const QByteArray params =
            (QStringLiteral("DATABASE=") + path + QStringLiteral("\nUSER NAME=") + user +
             QStringLiteral("\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT"))
                .toUtf8();
        connection.handle = zdb_connect("SQLITE", params.constData(), message, sizeof message);
        if (connection.handle == nullptr) {
            err() << QStringLiteral("Não foi possível abrir o banco %1: %2\n")
                         .arg(path, QString::fromUtf8(message));
            return 1;
        }
        hostdb::writeSessionRows(
            connection.handle,
            {{QStringLiteral("LANGUAGE"), QString::number(options.language)},
             {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company)},
             {QStringLiteral("USER NAME"), user},
             {QStringLiteral("SERVER NAME"), path},
             {QStringLiteral("DATABASE"), path}});
    }
    // The session's date and number formats, as the host's own log-in leaves them: the library
    // sends dates as dd/mm/yyyy text and relies on them.
    if (zdb_execute(connection.handle, "BEGIN ZELTA.SET_NLS_PARAMETERS; END;", 0, nullptr, nullptr,
                    message, sizeof message) != 0) {
        err() << QStringLiteral("Não foi possível ajustar a sessão: %1\n")
                     .arg(QString::fromUtf8(message));
        return 1;
    }
    // The working company of the session, as the host's own log-in leaves it.
    const QByteArray company = QByteArray::number(options.company);
    const char *companyName = "empresa";
    const char *companyValue = company.constData();
    if (zdb_execute(connection.handle, "BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;", 1,
                    &companyName, &companyValue, message, sizeof message) != 0) {
        err() << QStringLiteral("Não foi possível definir a empresa %1: %2\n")
                     .arg(options.company)
                     .arg(QString::fromUtf8(message));
        return 1;
    }

    std::unique_ptr<host::PluginLibrary> plugin;
    try {
        plugin = std::make_unique<host::PluginLibrary>(host::PluginLibrary::defaultPath());
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }

    // Unattended runs: whatever the library shows is closed after the given time, modal
    // windows included (the timer fires inside their own message loops).
    QTimer closer;
    if (options.closeAfterSeconds > 0) {
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible()) {
                    w->close();
                }
            }
        });
    }

    int status = 0;
    if (const QString e = plugin->dbSync(connection.handle); !e.isEmpty()) {
        err() << QStringLiteral("DBSync falhou: %1\n").arg(e);
        status = 1;
    } else {
        if (options.closeAfterSeconds > 0) {
            closer.start(options.closeAfterSeconds * 1000);
        }
        if (const QString r = plugin->openReport(!options.modeless); !r.isEmpty()) {
            err() << QStringLiteral("O relatório R206 não pôde ser aberto: %1\n").arg(r);
            status = 1;
        } else if (options.modeless) {
            // The plug-in's windows are top-level windows of this process's application: wait
            // until none is visible any more.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (w->isVisible()) {
                        return;
                    }
                }
                QCoreApplication::quit();
            });
            poll.start(200);
            QApplication::exec();
        }
    }
    if (const QString e = plugin->libExit(); !e.isEmpty()) {
        err() << QStringLiteral("LibExit falhou: %1\n").arg(e);
        status = 1;
    }
    plugin.reset(); // unload before the connection goes
    return status;
}

} // namespace

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    host::HostOptions options;
    try {
        options = host::HostOptions::parse(arguments);
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "%s\n\n%s", e.what(), host::HostOptions::usage().toUtf8().constData());
        return 2;
    }
    if (options.help) {
        std::fputs(host::HostOptions::usage().toUtf8().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // the host decides when it is done
    try {
        return run(options);
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
