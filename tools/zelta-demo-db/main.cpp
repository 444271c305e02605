// zelta-demo-db: creates a host database with the demo data of a Brazilian meat exporter.
// The schema goes through the Oracle dialect; the data is bulk-inserted natively in one
// transaction, so a million lots take minutes at most. The first lines of the output name the
// load lists worth opening in R206. With --postgres it makes the host's objects on a
// PostgreSQL server instead.
#include "DemoCatalog.h"
#include "DemoDatabase.h"
#include "DemoOptions.h"
#include "hostdb/schema/HostDatabase.h"
#include "hostdb/schema/PostgresHostDatabase.h"
#include "platform/core/CommandLine.h"
#include "platform/core/DateTime.h"
#include "platform/core/DisplayFormat.h"
#include "platform/core/InstallationSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/PostgresConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// A role password for an installation that has none yet: 29 upper-case letters and digits,
// the shape of the shipped one.
QString newRolePassword() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString password;
    for (int i = 0; i < 29; ++i) {
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    }
    return password;
}

// The host's objects (or the dialect's run-time alone) on a PostgreSQL server. The
// connection string names the server, the database and a role that may create roles; libpq's
// own environment and files (PGPASSWORD, ~/.pgpass) apply.
int runPostgres(const demo::DemoOptions &options) {
    using hostdb::PostgresHostDatabase;
    try {
        const auto connection = zdb::connectDriver(
            QStringLiteral("POSTGRESQL"), {QStringLiteral("CONNECTION STRING=") + options.postgres,
                                           QStringLiteral("SQL DIALECT=ORACLE")});
        auto &pg = dynamic_cast<zdb::PostgresConnection &>(*connection);
        if (options.runtimeOnly) {
            PostgresHostDatabase::installRuntime(pg);
            out() << "Funções do dialeto Oracle instaladas (esquema zelta_ora).\n";
            return 0;
        }
        if (!options.force && PostgresHostDatabase::exists(pg)) {
            err() << "Este banco já tem o esquema do host (zelta). Use --force para recriá-lo; "
                     "os dados dos esquemas do host serão apagados.\n";
            return 2;
        }
        PostgresHostDatabase::create(pg, options.force, options.userAsGiven);
        out() << "Esquema do host criado: tabelas, rotinas e o papel zelta_user, sem dados de "
                 "demonstração.\n";
        if (!options.userAsGiven.isEmpty()) {
            out() << QStringLiteral("O papel de login %1 é membro de zelta_user; defina a sua "
                                    "senha com ALTER ROLE.\n")
                         .arg(options.userAsGiven);
        }
        return 0;
    } catch (const std::invalid_argument &e) {
        err() << QStringLiteral("Não foi possível criar o esquema do host: %1\n")
                     .arg(QString::fromUtf8(e.what()));
        return 2;
    } catch (const zdb::DatabaseError &e) {
        err() << QStringLiteral("Não foi possível criar o esquema do host: %1\n").arg(e.message());
        return 1;
    } catch (const std::exception &e) {
        err() << QStringLiteral("Não foi possível criar o esquema do host: %1\n")
                     .arg(QString::fromUtf8(e.what()));
        return 1;
    }
}

int run(const QStringList &arguments) {
    zelta::InstallationSettings settings = zelta::InstallationSettings::load();
    if (!settings.problems.isEmpty()) {
        // A role password made now would replace the one the file holds.
        for (const QString &problem : settings.problems) {
            err() << problem << '\n';
        }
        return 1;
    }
    const QString defaultUser =
        settings.userName.isEmpty() ? QStringLiteral("ZELTA") : settings.userName;
    demo::DemoOptions options;
    try {
        options = demo::DemoOptions::parse(arguments, defaultUser);
    } catch (const std::invalid_argument &e) {
        err() << QString::fromUtf8(e.what()) << "\n\n" << demo::DemoOptions::usage();
        return 2;
    }
    if (!options.postgres.isEmpty()) {
        return runPostgres(options);
    }
    if (QFileInfo::exists(options.path) && !options.force) {
        err() << QStringLiteral("O arquivo %1 já existe. Use --force para substituí-lo.\n")
                     .arg(options.path);
        return 2;
    }

    QString roleNote;
    if (settings.rolePassword.isEmpty()) {
        settings.rolePassword = newRolePassword();
        zelta::InstallationSettings::store(QStringLiteral("Database/RolePassword"),
                                           settings.rolePassword);
        roleNote = QStringLiteral("A senha do papel %1 foi gerada e gravada em %2 "
                                  "(chave Database/RolePassword).")
                       .arg(QLatin1String(hostdb::HostDatabase::kRole),
                            zelta::InstallationSettings::filePath());
    }

    QElapsedTimer timer;
    timer.start();
    demo::DemoSummary summary;
    try {
        summary = demo::createDemoDatabase(options, settings.rolePassword, [](const QString &line) {
            err() << line << '\n';
            err().flush();
        });
    } catch (const std::exception &e) {
        err() << QStringLiteral("Não foi possível criar o banco de demonstração: %1\n")
                     .arg(QString::fromUtf8(e.what()));
        return 1;
    }

    out() << "Romaneios para abrir no R206 (empresa, data de saída, romaneio):\n";
    for (const auto &f : summary.featured) {
        out() << QStringLiteral("  empresa %1, %2, romaneio %3 (%4 lotes): %5\n")
                     .arg(f.company)
                     .arg(zelta::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.departure))
                     .arg(f.number)
                     .arg(f.boxes)
                     .arg(f.note);
    }
    out() << QStringLiteral("Banco do host criado em %1: %2 empresas, %3 romaneios, %4 pedidos, "
                            "%5 itens, %6 lotes (semente %7, %8 s).\n")
                 .arg(options.path)
                 .arg(options.companies)
                 .arg(summary.loadLists)
                 .arg(summary.orders)
                 .arg(summary.orderItems)
                 .arg(summary.boxes)
                 .arg(options.seed)
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out() << QStringLiteral("O usuário %1 pode usar todas as empresas menos a %2.\n")
                 .arg(options.user)
                 .arg(demo::kCompanyWithoutPermission);
    if (!roleNote.isEmpty()) {
        out() << roleNote << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        out() << demo::DemoOptions::usage();
        return 0;
    }
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    try {
        return run(arguments);
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
