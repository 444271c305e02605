// Help option and Qt message filter of the command-line programs.
#include "platform/core/CommandLine.h"

#include <QtGlobal>

#include <cstring>

namespace zelta {

namespace {

// Checks arguments for a help request, validates user names and filters Qt's messages. The handler
// that was active before the filter is kept here, and the filter passes critical and fatal
// messages on to it.
QtMessageHandler previousHandler = nullptr;

void filterQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        previousHandler(type, context, text);
    }
}

} // namespace

bool asksForHelp(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        // Whole arguments are compared, case included, so "--help=x" or "-H" does not count.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

void silenceQtWarnings() {
    previousHandler = qInstallMessageHandler(filterQtMessage);
}

std::optional<QString> userNameProblem(const QString &option, const QString &value) {
    // Trimming serves only this blank test; the length check counts surrounding spaces, so 30
    // characters pass and 31 are reported.
    if (value.trimmed().isEmpty()) {
        return QStringLiteral("%1 espera um nome de usuário.").arg(option);
    }
    if (value.size() > kMaxUserNameLength) {
        return QStringLiteral("%1: um nome de usuário tem no máximo %2 caracteres; o informado tem "
                              "%3.")
            .arg(option)
            .arg(kMaxUserNameLength)
            .arg(value.size());
    }
    return std::nullopt;
}

} // namespace zelta
