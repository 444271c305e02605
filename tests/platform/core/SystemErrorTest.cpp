// System errors in the user's words, the system's text kept after them.
#include "platform/core/SystemError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(SystemError, AReasonInWordsWithTheSystemsTextAfterIt) {
    const struct {
        int errnum;
        const char *reason;
    } cases[] = {
        {EACCES, "sem permissão de acesso"},
        {EPERM, "sem permissão de acesso"},
        {ENOENT, "o arquivo ou a pasta não existe"},
        {ENOSPC, "não há espaço livre no disco"},
        {EROFS, "o disco só permite leitura"},
        {EISDIR, "é uma pasta"},
        {EXDEV, "erro do sistema"},
    };
    for (const auto &c : cases) {
        const QString expected = QString::fromUtf8(c.reason) + QStringLiteral(" (") +
                                 QString::fromLocal8Bit(std::strerror(c.errnum)) +
                                 QStringLiteral(")");
        EXPECT_EQ(zelta::systemErrorText(c.errnum), expected) << c.errnum;
    }
}

TEST(SystemError, AFileThatFailedToOpenKeepsQtsTextAfterTheReason) {
    QTemporaryDir dir;
    QFile missing(dir.filePath(QStringLiteral("no/such/folder/x.txt")));
    errno = 0;
    ASSERT_FALSE(missing.open(QIODevice::WriteOnly));
    const QString text = zelta::fileErrorText(missing, errno);
    EXPECT_TRUE(text.startsWith(u"o arquivo ou a pasta não existe (")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(missing.errorString() + QLatin1Char(')'))) << text.toStdString();
}

} // namespace
