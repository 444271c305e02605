// The Oracle dialect on a SQLite database behind ODBC (Debian's SQLite ODBC driver with the
// dialect's extension loaded): the same translation as the embedded driver's, with the
// catalog read through plain queries on the connection (QueryCatalog) and the host routines'
// types from the extension's list. The driver binds DATE parameters and reads the result
// columns as the translation's hints say (Translation::valuesByHints), and failures come back
// in Oracle's words as on the embedded driver.
#pragma once

#include "platform/db/StatementTranslator.h"
#include "platform/db/oracle/resolve/QueryCatalog.h"
#include "platform/db/oracle/runtime/HostRoutineRegistry.h"
#include "platform/db/oracle/sqlgen/Translator.h"

#include <map>
#include <memory>
#include <vector>

namespace zdb::oracle {

class SqliteOdbcTranslator final : public zdb::StatementTranslator {
public:
    // `query` runs plain SQLite statements on the connection (odbcNativeQuery); `routines`
    // are the extension's host routines (descriptions only).
    SqliteOdbcTranslator(QueryCatalog::Query query, const std::vector<HostRoutine> &routines);
    ~SqliteOdbcTranslator() override;

    // Throws zdb::DatabaseError with the translator's message (construct, line and column).
    zdb::Translation translate(const QString &sql, const zdb::Params &params) override;
    // The SQLite driver's text without its decoration ("[SQLite]...(19)"), constraint
    // failures in Oracle's words.
    QString errorMessage(const QString &sql, const zdb::DriverError &error) const override;

private:
    QueryCatalog::Query query_;
    std::map<std::string, HostRoutine, std::less<>> routines_; // by SQL name
    std::unique_ptr<QueryCatalog> catalog_;
    std::unique_ptr<Translator> translator_; // reads catalog_: declared after it
};

} // namespace zdb::oracle
