// r206-print: report R206 of one load list to a PDF file, without a window. It opens a
// connection of its own with the session rows a host writes and prints through the same
// queries, layouts, handlers and company check as the form's print handler, without loading
// the plug-in's windows. Exit codes: 0 written, 1 database or output error, 2 bad arguments,
// 3 no data for the load list.
#include "PrintOptions.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/core/CommandLine.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/InstallationSettings.h"
#include "platform/core/OutputFile.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/zelta_db.h"
#include "platform/report/OutputJob.h"
#include "reports/r206/R206Reports.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>
#include <exception>

namespace {

enum ExitCode { kWritten = 0, kFailed = 1, kBadArguments = 2, kNoData = 3 };

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// Whom the program logs in as, and whom the host's session rows and its messages name.
struct Users {
    QString login;
    QString session;
};

Users usersOf(const r206print::PrintOptions &o, const zelta::InstallationSettings &settings) {
    if (!o.postgres.isEmpty()) {
        // PostgreSQL's role names keep their case; the host's tables hold user names in upper
        // case, as Oracle gives them. No user at all leaves the log-in to the connection string.
        const QString login = o.user.isEmpty() ? settings.userName : o.user;
        return {login, login.isEmpty() ? QStringLiteral("ZELTA") : login.toUpper()};
    }
    QString user = o.user;
    if (user.isEmpty()) {
        user = settings.userName.isEmpty() ? QStringLiteral("ZELTA") : settings.userName.toUpper();
    }
    return {user, user};
}

// The connection this program opens and closes, and the connection component on it.
class Session {
public:
    Session() = default;
    ~Session() {
        database_.setHandle(nullptr); // only let go: the handle is closed below
        if (handle_ != nullptr) {
            zdb_disconnect(handle_);
        }
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void open(const r206print::PrintOptions &o, const Users &users, const QString &password) {
        char message[1024] = {};
        QStringList params;
        const char *driver = "SQLITE";
        // On a server the password comes from the settings, never from the command line.
        if (!o.odbc.isEmpty()) {
            driver = "ODBC";
            params << QStringLiteral("CONNECTION STRING=") + o.odbc
                   << QStringLiteral("USER NAME=") + users.login
                   << QStringLiteral("PASSWORD=") + password;
        } else if (!o.postgres.isEmpty()) {
            driver = "POSTGRESQL";
            params << QStringLiteral("CONNECTION STRING=") + o.postgres;
            if (!users.login.isEmpty()) {
                params << QStringLiteral("USER NAME=") + users.login;
            }
            params << QStringLiteral("PASSWORD=") + password;
        } else {
            params << QStringLiteral("DATABASE=") + o.databasePath
                   << QStringLiteral("USER NAME=") + users.login;
        }
        params << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
        handle_ =
            zdb_connect(driver, params.join(u'\n').toUtf8().constData(), message, sizeof message);
        if (handle_ == nullptr) {
            throw std::runtime_error(message);
        }
        QList<hostdb::SessionParameter> rows = {
            {QStringLiteral("LANGUAGE"), QString::number(o.language)},
            {QStringLiteral("DEFAULT COMPANY"), QString::number(o.company)},
            {QStringLiteral("USER NAME"), users.session}};
        if (!o.onServer()) {
            rows.push_back({QStringLiteral("SERVER NAME"), o.databasePath});
            rows.push_back({QStringLiteral("DATABASE"), o.databasePath});
        }
        hostdb::writeSessionRows(handle_, rows);
        database_.setHandle(handle_);
    }

    zdb::Database &database() { return database_; }

private:
    zdb_connection *handle_{nullptr};
    zdb::Database database_;
};

int run(const r206print::PrintOptions &o) {
    if (!o.onServer() && !QFileInfo::exists(o.databasePath)) {
        err() << QStringLiteral("Banco de dados não encontrado: %1\n").arg(o.databasePath);
        return kFailed;
    }
    const zelta::InstallationSettings settings = zelta::InstallationSettings::load();
    for (const QString &problem : settings.problems) {
        err() << problem << '\n';
    }
    // Refused before anything is opened: a folder, a socket, or the database itself.
    zelta::checkOutputTarget(o.pdfPath, o.onServer() ? QStringList{} : QStringList{o.databasePath});
    const Users users = usersOf(o, settings);
    // Dates print as the library prints them.
    zelta::FormatSettings::current().shortDateFormat = r206::shortDateFormat();
    Session session;
    session.open(o, users, settings.password);
    r206::R206Reports reports(session.database());
    if (!reports.companyListed(o.company)) {
        err() << QStringLiteral("A empresa %1 não está entre as empresas do usuário %2.\n")
                     .arg(o.company)
                     .arg(users.session);
        return kFailed;
    }

    r206::PrintParameters p;
    p.codigoEmpresa = o.company;
    p.sequencialRomaneio = o.loadList;
    p.model = o.model;
    p.rastreabilidade = o.traceability;
    p.dataEmissao = o.issued;
    p.certificado = o.certificate;
    if (!reports.prepare(p)) {
        err() << r206::noDataMessage() << '\n';
        return kNoData;
    }
    zreport::Report &report = *reports.Relatorio();
    report.settings().pdf.archiveFormat = o.pdfA;
    report.settings().output.outputFileName = o.pdfPath;
    report.setDeviceType(zreport::DeviceType::PDFFile);
    zreport::OutputJob job(report);
    const bool terminal = isatty(STDERR_FILENO) != 0;
    if (terminal) {
        job.setPageWritten([](int page) {
            err() << QStringLiteral("\rPáginas gravadas: %1").arg(page);
            err().flush();
        });
    }
    job.run();
    if (terminal) {
        err() << '\n';
    }
    return kWritten;
}

} // namespace

int main(int argc, char **argv) {
    // A command-line tool never shows a window, display or not.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (zelta::asksForHelp(argc, argv)) {
        QTextStream(stdout) << r206print::usageText();
        return kWritten;
    }
    // Standard error carries this program's messages only, not the platform's remarks.
    zelta::silenceQtWarnings();
    QGuiApplication app(argc, argv);
    QString problem;
    const auto options = r206print::parseOptions(app.arguments().mid(1), problem);
    if (!options) {
        err() << QStringLiteral("r206-print: %1\n").arg(problem) << r206print::usageText();
        return kBadArguments;
    }
    try {
        return run(*options);
    } catch (const zdb::DatabaseError &e) {
        err() << e.message() << '\n';
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << '\n';
    } catch (...) {
        err() << QStringLiteral("Erro desconhecido.\n");
    }
    return kFailed;
}
