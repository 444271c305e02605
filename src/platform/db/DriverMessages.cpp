// The drivers' shared wording.
#include "platform/db/DriverMessages.h"

namespace zdb {

QString cancelledMessage() {
    return QStringLiteral("ORA-01013: user requested cancel of current operation");
}

QString lockWaitMessage(int seconds, const QString &detail) {
    return QStringLiteral("ORA-30006: outro programa está gravando neste banco de dados e não o "
                          "liberou em %1 segundos; tente de novo em instantes (%2)")
        .arg(seconds)
        .arg(detail);
}

QString lostConnectionMessage(const QString &detail) {
    return QStringLiteral("A conexão com o banco de dados foi perdida; feche-a e conecte "
                          "novamente. %1")
        .arg(detail);
}

QString withoutSecret(QString text, const QString &secret) {
    if (!secret.isEmpty()) {
        text.replace(secret, QStringLiteral("***"));
    }
    return text;
}

} // namespace zdb
