// The Oracle dialect on the PostgreSQL driver: every statement is translated for PostgreSQL
// (cached by text and the types of its values), its result columns carry Oracle's names and
// types, and the server's errors come back in Oracle's words (ORA-00001 with the
// constraint's name, ORA-02291/02292, ORA-01400, ORA-01427, ORA-08002...), so that a caller
// that knows Oracle's messages finds its own. The library's functions (schema zelta_ora)
// must be installed on the server.
#pragma once

#include "platform/db/StatementTranslator.h"
#include "platform/db/oracle/resolve/PostgresCatalog.h"
#include "platform/db/oracle/sqlgen/Translator.h"

namespace zdb {
class PostgresConnection;
}

namespace zdb::oracle {

class PostgresOracleTranslator final : public zdb::StatementTranslator {
public:
    // The connection must outlive the translator (it owns it).
    explicit PostgresOracleTranslator(zdb::PostgresConnection &connection);

    zdb::Translation translate(const QString &sql, const zdb::Params &params) override;
    QString errorMessage(const QString &sql, const zdb::DriverError &error) const override;

    // Installs the translator on a connection whose parameter list says SQL DIALECT=ORACLE
    // (the driver calls it as each connection opens).
    static void install(zdb::PostgresConnection &connection);

private:
    zdb::PostgresConnection &connection_;
    PostgresCatalog catalog_;
    Translator translator_;
};

} // namespace zdb::oracle
