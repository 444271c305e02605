// Portuguese reasons for the errno values a user meets with files and folders.
#include "platform/core/SystemError.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace zelta {

QString systemErrorReason(int errnum) {
    switch (errnum) {
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de acesso");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("erro do sistema");
    }
}

QString systemErrorText(int errnum) {
    return QStringLiteral("%1 (%2)").arg(systemErrorReason(errnum),
                                         QString::fromLocal8Bit(std::strerror(errnum)));
}

QString fileErrorText(const QFileDevice &file, int savedErrno) {
    const QString own = file.errorString();
    // QSaveFile refuses a write-protected file itself, without a system call to fail.
    if (file.error() == QFileDevice::WriteError && own.startsWith(u"Existing file")) {
        return QStringLiteral("o arquivo existente não permite gravação (%1)").arg(own);
    }
    if (savedErrno == 0) {
        return own;
    }
    return QStringLiteral("%1 (%2)").arg(systemErrorReason(savedErrno), own);
}

} // namespace zelta
