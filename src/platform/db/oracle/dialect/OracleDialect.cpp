// The connection extension of the Oracle dialect.
#include "platform/db/oracle/dialect/OracleDialect.h"

#include "platform/db/DriverConnection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteExtensions.h"
#include "platform/db/oracle/dialect/OracleStatementTranslator.h"

namespace zdb::oracle {

// Gives the connection a runtime and a translator unless its SQL DIALECT is SQLITE, in any letter
// case. That test comes first, so such a connection gets no runtime and keeps the translator it
// has.
void installOracleDialect(zdb::SqliteConnection &connection) {
    const QString dialect =
        zdb::connectionParam(connection.parameters(), QStringLiteral("SQL DIALECT")).trimmed();
    if (dialect.compare(u"SQLITE", Qt::CaseInsensitive) == 0) {
        return;
    }
    auto runtime = std::make_unique<ConnectionRuntime>(connection.handle());
    // The session knows the connection's parameters (USER NAME among them).
    runtime->session().setParameterLines(connection.parameters().join(u'\n').toStdString());
    // The move empties runtime, so the session has to receive its parameters before this point.
    connection.setTranslator(
        std::make_unique<OracleStatementTranslator>(connection.handle(), std::move(runtime)));
}

// The pointer belongs to the runtime inside the connection's translator and must not be used once
// that translator is gone.
Session *oracleSession(zdb::DriverConnection &connection) {
    auto *sqlite = dynamic_cast<zdb::SqliteConnection *>(&connection);
    if (!sqlite) {
        return nullptr;
    }
    // Null here for a connection that kept SQLite's own SQL, since its translator is of another
    // class.
    auto *oracle = dynamic_cast<OracleStatementTranslator *>(&sqlite->translator());
    return oracle ? &oracle->runtime().session() : nullptr;
}

void registerOracleDialect() {
    zdb::SqliteExtensions::add(QStringLiteral("oracle-dialect"), 0, installOracleDialect);
}

namespace {
[[maybe_unused]] const bool registered = (registerOracleDialect(), true);
} // namespace

} // namespace zdb::oracle
