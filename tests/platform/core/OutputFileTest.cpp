// Output targets as the tools meet them: what is replaced, what is written in place, what is
// refused; and the leftovers of a killed run told from a file still being written.
#include "platform/core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>

using zelta::OutputMode;

namespace {

void touch(const QString &path, const QByteArray &content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

TEST(OutputFile, ReplacesRegularFilesWritesPipesAndDevicesInPlaceRefusesTheRest) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("host.sqlite"));
    touch(db);
    touch(dir.filePath(QStringLiteral("old.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600),
              0);
    ASSERT_TRUE(QFile::link(db, dir.filePath(QStringLiteral("link-to-db"))));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard-link"))).constData()),
              0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("sock")));
    ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    struct Case {
        const char *name;
        QString path;
        std::optional<OutputMode> mode; // none: refused
        const char *says;               // part of the refusal
    };
    const Case cases[] = {
        {"new file", dir.filePath(QStringLiteral("new.pdf")), OutputMode::Replace, ""},
        {"existing file", dir.filePath(QStringLiteral("old.pdf")), OutputMode::Replace, ""},
        {"fifo", dir.filePath(QStringLiteral("fifo")), OutputMode::InPlace, ""},
        {"character device", QStringLiteral("/dev/null"), OutputMode::InPlace, ""},
        {"folder", dir.path(), std::nullopt, "é uma pasta"},
        {"socket", dir.filePath(QStringLiteral("sock")), std::nullopt, "não é um arquivo comum"},
        {"the input itself", db, std::nullopt, "é o mesmo arquivo que a entrada"},
        {"the input through a symbolic link", dir.filePath(QStringLiteral("link-to-db")),
         std::nullopt, "é o mesmo arquivo que a entrada"},
        {"the input through a hard link", dir.filePath(QStringLiteral("hard-link")), std::nullopt,
         "é o mesmo arquivo que a entrada"},
        {"unreachable", dir.filePath(QStringLiteral("old.pdf/x")), std::nullopt,
         "Não foi possível examinar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode) {
            EXPECT_EQ(zelta::checkOutputTarget(c.path, {db}), *c.mode);
            continue;
        }
        try {
            zelta::checkOutputTarget(c.path, {db});
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    ::close(sock);
}

TEST(OutputFile, RemovesOnlyUnlockedLeftoversOfItsOwnPattern) {
    QTemporaryDir dir;
    const auto in = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    touch(in("demo.sqlite.Ab3dE9.novo")); // killed: removed, with its journal
    touch(in("demo.sqlite.Ab3dE9.novo-journal"));
    touch(in("demo.sqlite.Zz9Zz9.novo"));   // still being written: kept
    touch(in("demo.sqlite.toolong1.novo")); // not the pattern: kept
    touch(in("other.sqlite.Ab3dE9.novo"));  // another target's: kept
    touch(in("demo.sqlite"));               // the target: kept
    ASSERT_EQ(::mkfifo(QFile::encodeName(in("demo.sqlite.Fifo00.novo")).constData(), 0600), 0);

    const zelta::TemporaryLock writing(in("demo.sqlite.Zz9Zz9.novo"));
    ASSERT_TRUE(writing.isLocked());
    EXPECT_FALSE(zelta::TemporaryLock(in("demo.sqlite.Zz9Zz9.novo")).isLocked())
        << "a second lock on a held file";

    const int removed = zelta::removeStaleTemporaries(
        dir.path(),
        zelta::temporaryNamePattern(QStringLiteral("demo.sqlite."), QStringLiteral(".novo")),
        {QStringLiteral("-journal")});
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{"demo.sqlite", "demo.sqlite.Fifo00.novo", "demo.sqlite.Zz9Zz9.novo",
                     "demo.sqlite.toolong1.novo", "other.sqlite.Ab3dE9.novo"}));
}

} // namespace
