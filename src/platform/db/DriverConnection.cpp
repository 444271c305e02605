// Choosing a driver by name, and reading NAME=VALUE parameter lines.
#include "platform/db/DriverConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DriverRegistry.h"

#include <QRegularExpression>

namespace zdb {

DriverConnection::~DriverConnection() = default;

std::unique_ptr<DriverConnection> connectDriver(const QString &driver, const QStringList &params) {
    if (driver.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("Nenhum driver de banco de dados foi informado."));
    }
    if (const DriverFactory factory = DriverRegistry::find(driver)) {
        return factory(params);
    }
    throw DatabaseError(
        QStringLiteral("O driver de banco de dados \"%1\" não existe.").arg(driver));
}

std::optional<bool> DriverConnection::transactionEndOf(const QString &sql) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(COMMIT|ROLLBACK)(\\s+WORK)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return m.captured(1).compare(u"COMMIT", Qt::CaseInsensitive) == 0;
}

CommitMode DriverConnection::commitModeOf(const QStringList &params, CommitMode fallback) {
    const QString mode = connectionParam(params, QStringLiteral("SQLPASSTHRU MODE")).simplified();
    if (mode.isEmpty()) {
        return fallback;
    }
    return mode.compare(u"SHARED AUTOCOMMIT", Qt::CaseInsensitive) == 0 ? CommitMode::PerStatement
                                                                        : CommitMode::Transaction;
}

QString connectionParam(const QStringList &params, const QString &name) {
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            continue;
        }
        if (line.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return line.mid(eq + 1);
        }
    }
    return {};
}

} // namespace zdb
