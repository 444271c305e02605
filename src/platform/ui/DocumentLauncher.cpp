// The desktop is asked for the default application before opening, because xdg-open itself
// starts even when nothing can show the file, and a caller that has a fallback must know.
#include "platform/ui/DocumentLauncher.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace zui {

namespace {

constexpr int kQueryTimeoutMs = 5000;

} // namespace

bool openWithDesktopApplication(const QString &path) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QString open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (query.isEmpty() || open.isEmpty()) {
        return false;
    }
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess lookup;
    lookup.start(query, {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!lookup.waitForFinished(kQueryTimeoutMs) || lookup.exitStatus() != QProcess::NormalExit ||
        lookup.exitCode() != 0) {
        lookup.kill();
        return false;
    }
    if (lookup.readAllStandardOutput().trimmed().isEmpty()) {
        return false;
    }
    return QProcess::startDetached(open, {path});
}

bool startFirstProgram(const QStringList &programs, const QStringList &arguments) {
    for (const QString &program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty()) {
            return QProcess::startDetached(found, arguments);
        }
    }
    return false;
}

} // namespace zui
