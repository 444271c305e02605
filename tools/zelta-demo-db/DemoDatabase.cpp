#include "DemoDatabase.h"

#include "NativeInserter.h"
#include "hostdb/schema/HostDatabase.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace demo {

namespace {

void removeDatabaseFiles(const QString &path) {
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
}

} // namespace

DemoSummary createDemoDatabase(const DemoOptions &options, const QString &rolePassword,
                               const std::function<void(const QString &)> &progress) {
    // Only a file made here may be removed on failure.
    if (QFileInfo::exists(options.path)) {
        throw std::invalid_argument(
            QStringLiteral("O arquivo %1 já existe.").arg(options.path).toStdString());
    }
    const auto say = [&](const QString &line) {
        if (progress) {
            progress(line);
        }
    };
    try {
        say(QStringLiteral("Criando o esquema do host..."));
        auto connection = zdb::connectDriver(QStringLiteral("SQLITE"),
                                             {QStringLiteral("DATABASE=") + options.path});
        hostdb::HostDatabase::create(*connection, rolePassword);
        sqlite3 *db = dynamic_cast<zdb::SqliteConnection &>(*connection).handle();

        say(QStringLiteral("Gerando %1 lotes em %2 romaneios...")
                .arg(options.lots)
                .arg(options.loadLists));
        // A half-written file is removed, so the disk need not be synced on the way.
        execNative(db, "PRAGMA synchronous = OFF");
        execNative(db, "PRAGMA cache_size = -65536");
        NativeTransaction transaction(db);
        DemoSummary summary = DemoGenerator(options).run(db);
        transaction.commit();

        say(QStringLiteral("Atualizando as estatísticas do banco..."));
        execNative(db, "ANALYZE");
        execNative(db, "PRAGMA synchronous = FULL");
        return summary;
    } catch (...) {
        removeDatabaseFiles(options.path);
        throw;
    }
}

} // namespace demo
