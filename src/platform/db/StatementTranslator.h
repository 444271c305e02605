// The one seam between a statement as the program writes it and what SQLite runs. A
// translator turns a statement's text into the SQLite statements to run in order (a PL/SQL
// block may become several; only the last may return rows) and may say, per result column,
// which Oracle type the column has and under which name it comes back. The SQLite driver asks
// its connection's translator for every statement; the pass-through translator, the default,
// runs the text as it is and leaves the column types to the driver.
#pragma once

#include "platform/db/Export.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zdb {

class Params;

enum class OracleType {
    Number, // float field
    Text,   // string field
    Date,   // date-time field (REAL days since 30/12/1899)
};

struct ResultColumn {
    std::optional<OracleType> type; // none: the driver decides from SQLite
    std::optional<QString> name;    // none: the name SQLite gives
};

// A failure as the driver reports it: the message, the engine's numeric code (SQLite's
// extended result code, ODBC's native error) and, from a server that reports them
// (PostgreSQL), the SQLSTATE and the names of what it concerns.
struct DriverError {
    QString message;
    int code = 0;
    QString sqlState;
    QString schema;
    QString table;
    QString column;
    QString constraint;
};

struct Translation {
    QStringList statements;            // SQLite SQL, run in this order
    std::vector<ResultColumn> columns; // by position in the last statement's rows; may be short
    bool emptyTextBindsNull = false; // bind an empty text parameter as NULL ('' is NULL in Oracle)
    bool atomic = false;       // all statements take effect or none (a PL/SQL block): a savepoint
    bool changesData = false;  // DML or a block: opens a transaction under CommitMode::Transaction
    bool commitsFirst = false; // DDL: a transaction a change opened is committed before it runs
    // A query that only reads: running it again changes nothing (a driver may read its rows
    // a second time in another format).
    bool onlyReads = false;
    // A floating-point parameter is bound as this gives it (decimal NUMBERs keep the double
    // nearest to a short decimal); none: as it is.
    double (*floatBind)(double) = nullptr;
    // For a driver that reaches SQLite through another layer (ODBC): the statements keep DATE
    // values as day numbers, so DATE parameters bind as day numbers, and a column with a type
    // hint is read as its hint says (NUMBER as a decimal, DATE as days, text as text), not as
    // the type the layer reports from the declared type.
    bool valuesByHints = false;
};

class ZDB_EXPORT StatementTranslator {
public:
    virtual ~StatementTranslator();
    // `params` are the values about to be bound, for decisions that depend on their types; a
    // translation that does not depend on them may be cached by text. Throws DatabaseError
    // (without the statement: the driver adds it).
    virtual Translation translate(const QString &sql, const Params &params) = 0;
    // The message to report when the database fails running the translation of `sql`; the
    // default keeps the database's.
    virtual QString errorMessage(const QString &sql, const DriverError &error) const;
};

// What every driver asks before it runs `sql`: its translation, with the statement added to
// a translation error, and refused when rows are wanted (`wantsRows`) but none can come.
Translation translateToRun(StatementTranslator &translator, const QString &sql,
                           const Params &params, bool wantsRows);

class ZDB_EXPORT PassThroughTranslator final : public StatementTranslator {
public:
    Translation translate(const QString &sql, const Params &params) override;
};

} // namespace zdb
