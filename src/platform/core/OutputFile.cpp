// Output targets and the leftovers of killed runs.
#include "platform/core/OutputFile.h"

#include "platform/core/SystemError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zelta {

namespace {

[[noreturn]] void refuse(const QString &sentence) {
    throw std::runtime_error(sentence.toStdString());
}

} // namespace

OutputMode checkOutputTarget(const QString &path, const QStringList &inputs) {
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0) {
        if (errno == ENOENT) {
            return OutputMode::Replace; // made new
        }
        refuse(QStringLiteral("Não foi possível examinar o arquivo de saída %1: %2.")
                   .arg(path, systemErrorText(errno)));
    }
    for (const QString &input : inputs) {
        struct stat in {};
        if (::stat(QFile::encodeName(input).constData(), &in) == 0 && in.st_dev == target.st_dev &&
            in.st_ino == target.st_ino) {
            refuse(QStringLiteral("O arquivo de saída %1 é o mesmo arquivo que a entrada %2; "
                                  "ele não foi alterado.")
                       .arg(path, input));
        }
    }
    if (S_ISREG(target.st_mode)) {
        return OutputMode::Replace;
    }
    if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode)) {
        return OutputMode::InPlace;
    }
    if (S_ISDIR(target.st_mode)) {
        refuse(QStringLiteral("O arquivo de saída %1 é uma pasta.").arg(path));
    }
    refuse(QStringLiteral("O arquivo de saída %1 não é um arquivo comum; ele não foi alterado.")
               .arg(path));
}

TemporaryLock::TemporaryLock(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

TemporaryLock::~TemporaryLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

TemporaryLock::TemporaryLock(TemporaryLock &&other) noexcept
    : fd_(other.fd_) {
    other.fd_ = -1;
}

TemporaryLock &TemporaryLock::operator=(TemporaryLock &&other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int removeStaleTemporaries(const QString &folder, const QString &pattern,
                           const QStringList &companions) {
    const QRegularExpression name(QRegularExpression::anchoredPattern(pattern));
    const QDir dir(folder);
    int removed = 0;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!name.match(entry).hasMatch()) {
            continue;
        }
        const QString path = dir.filePath(entry);
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue; // only a regular file of ours can be a leftover
        }
        const TemporaryLock lock(path);
        if (!lock.isLocked()) {
            continue; // its writer still runs
        }
        if (QFile::remove(path)) {
            ++removed;
            for (const QString &companion : companions) {
                QFile::remove(path + companion);
            }
        }
    }
    return removed;
}

QString temporaryNamePattern(const QString &prefix, const QString &suffix) {
    return QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}") +
           QRegularExpression::escape(suffix);
}

} // namespace zelta
