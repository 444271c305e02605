// Making a demo database file, replaced only when complete.
#include "DemoDatabase.h"

#include "NativeInserter.h"
#include "hostdb/schema/HostDatabase.h"
#include "platform/core/OutputFile.h"
#include "platform/core/SystemError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace demo {

namespace {

// Holds the existing target exclusively while the new file is built and renamed over it, so
// that no other connection has a pending change the replacement would lose. Refused at once
// when another connection holds the file; a journal left by a crashed writer is rolled back
// here first, so it never meets the new file.
class TargetLock {
public:
    explicit TargetLock(const QString &path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_close(db_);
            throw std::runtime_error(
                QStringLiteral("O arquivo %1 está em uso por outra conexão (%2); ele não foi "
                               "substituído. Feche os programas que o usam e tente de novo.")
                    .arg(path, why)
                    .toStdString());
        }
    }
    ~TargetLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    TargetLock(const TargetLock &) = delete;
    TargetLock &operator=(const TargetLock &) = delete;

private:
    sqlite3 *db_ = nullptr;
};

DemoSummary fill(const QString &path, const DemoOptions &options, const QString &rolePassword,
                 const std::function<void(const QString &)> &say) {
    say(QStringLiteral("Criando o esquema do host..."));
    auto connection =
        zdb::connectDriver(QStringLiteral("SQLITE"), {QStringLiteral("DATABASE=") + path,
                                                      QStringLiteral("CREATE DATABASE=YES")});
    hostdb::HostDatabase::create(*connection, rolePassword);
    sqlite3 *db = dynamic_cast<zdb::SqliteConnection &>(*connection).handle();

    say(QStringLiteral("Gerando %1 lotes em %2 romaneios...")
            .arg(options.lots)
            .arg(options.loadLists));
    // The file is renamed into place only when complete, so the disk need not be synced on
    // the way; syncFile writes it out once at the end.
    execNative(db, "PRAGMA synchronous = OFF");
    execNative(db, "PRAGMA cache_size = -65536");
    NativeTransaction transaction(db);
    DemoSummary summary = DemoGenerator(options).run(db);
    transaction.commit();

    say(QStringLiteral("Atualizando as estatísticas do banco..."));
    execNative(db, "ANALYZE");
    return summary;
}

// On disk before the rename makes it the target: a crash must not leave a renamed file whose
// pages were never written.
void syncFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!ok) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1 no disco.").arg(path).toStdString());
    }
}

} // namespace

DemoSummary createDemoDatabase(const DemoOptions &options, const QString &rolePassword,
                               const std::function<void(const QString &)> &progress) {
    // A database is a regular file: a pipe or a device is no place for one.
    if (zelta::checkOutputTarget(options.path) != zelta::OutputMode::Replace) {
        throw std::runtime_error(QStringLiteral("%1 não é um arquivo comum; um banco de dados só "
                                                "pode ser gravado num arquivo comum.")
                                     .arg(options.path)
                                     .toStdString());
    }
    const bool replacing = QFileInfo::exists(options.path);
    if (replacing && !options.force) {
        throw std::invalid_argument(
            QStringLiteral("O arquivo %1 já existe.").arg(options.path).toStdString());
    }
    const auto say = [&](const QString &line) {
        if (progress) {
            progress(line);
        }
    };
    std::optional<TargetLock> lock;
    if (replacing) {
        lock.emplace(options.path);
    }
    // Built beside the target, under a name of its own, and renamed over it only when
    // complete: a failure or a kill at any point leaves the old file as it was.
    const QFileInfo target(options.path);
    const QString prefix = target.fileName() + QStringLiteral(".");
    const QString suffix = QStringLiteral(".novo");
    zelta::removeStaleTemporaries(target.absolutePath(),
                                  zelta::temporaryNamePattern(prefix, suffix),
                                  {QStringLiteral("-journal")});
    QTemporaryFile building(
        target.absoluteDir().filePath(prefix + QStringLiteral("XXXXXX") + suffix));
    errno = 0;
    if (!building.open()) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar um arquivo em %1: %2")
                .arg(target.absolutePath(), zelta::fileErrorText(building, errno))
                .toStdString());
    }
    building.close();
    const QString temporary = building.fileName();
    // Tells a later run that this file is being built, not left over by a killed run.
    const zelta::TemporaryLock buildingLock(temporary);
    DemoSummary summary = fill(temporary, options, rolePassword, say);
    syncFile(temporary);
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(options.path).constData()) != 0) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1 no lugar de %2.")
                                     .arg(temporary, options.path)
                                     .toStdString());
    }
    building.setAutoRemove(false); // it is the target now
    return summary;
}

} // namespace demo
