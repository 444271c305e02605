// The host's error-message lookup: codes found in the text, then the message table.
#include "hostdb/objects/ErrorMessages.h"

#include <QRegularExpression>

namespace hostdb {

QString genericErrorMessage() {
    return QStringLiteral("Ocorreu um erro inesperado. Copie as informações técnicas desta "
                          "mensagem e informe o suporte técnico.");
}

std::optional<QString> userMessageForError(const QString &errorText, const MessageLookup &lookup) {
    if (errorText.isEmpty()) {
        return std::nullopt;
    }

    static const QRegularExpression hostCode(QStringLiteral("\\bZLT-\\d{5}\\b"));
    for (auto it = hostCode.globalMatch(errorText); it.hasNext();) {
        if (auto message = lookup(it.next().captured(0))) {
            return message;
        }
    }

    // The rest of the line after "ORA-2nnnn:" is an application error's own message.
    static const QRegularExpression oraCode(
        QStringLiteral("\\bORA-(\\d{5})\\b:?((?:(?!\\bORA-\\d{5})[^\\r\\n])*)"));
    for (auto it = oraCode.globalMatch(errorText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (auto message = lookup(QStringLiteral("ORA-") + m.captured(1))) {
            return message;
        }
        const int number = m.captured(1).toInt();
        const QString own = m.captured(2).trimmed();
        if (number >= 20000 && number <= 20999 && !own.isEmpty()) {
            return own;
        }
    }
    return genericErrorMessage();
}

} // namespace hostdb
