// The Oracle dialect behind the SQLite driver's translator seam: every statement of a
// connection is translated (cached by text) into the SQLite statements to run and the Oracle
// name and type of each result column, so that the query component's fields follow the
// Oracle types (NUMBER -> float, DATE -> date-time, text -> string). It owns the
// connection's runtime (session, ora_* functions, host routines), which must outlive the
// SQLite connection: the driver destroys its translator after closing the file.
#pragma once

#include "platform/db/StatementTranslator.h"
#include "platform/db/oracle/dialect/DialectTranslator.h"
#include "platform/db/oracle/runtime/ConnectionRuntime.h"

#include <memory>

struct sqlite3;

namespace zdb::oracle {

class OracleStatementTranslator final : public zdb::StatementTranslator {
public:
    // Sets up the runtime on `db` (throws std::runtime_error as ConnectionRuntime does).
    OracleStatementTranslator(sqlite3 *db, std::unique_ptr<ConnectionRuntime> runtime);
    ~OracleStatementTranslator() override;

    // Throws zdb::DatabaseError with the translator's message (construct, line and column).
    zdb::Translation translate(const QString &sql, const zdb::Params &params) override;
    // Constraint failures in Oracle's words (ConstraintErrors).
    QString errorMessage(const QString &sql, const zdb::DriverError &error) const override;

    ConnectionRuntime &runtime() { return *runtime_; }

private:
    sqlite3 *db_;
    std::unique_ptr<ConnectionRuntime> runtime_; // first: destroyed last
    DialectTranslator dialect_;
};

} // namespace zdb::oracle
