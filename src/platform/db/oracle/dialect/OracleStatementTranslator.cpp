// Translation through the seam: Oracle SQL to the driver's statements and column hints.
#include "platform/db/oracle/dialect/OracleStatementTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/runtime/Decimal.h"
#include "platform/db/oracle/sqlgen/ConstraintErrors.h"

#include <sqlite3.h>

namespace zdb::oracle {

OracleStatementTranslator::OracleStatementTranslator(sqlite3 *db,
                                                     std::unique_ptr<ConnectionRuntime> runtime)
    : db_(db)
    , runtime_(std::move(runtime))
    , dialect_(db, *runtime_) {}

OracleStatementTranslator::~OracleStatementTranslator() = default;

zdb::Translation OracleStatementTranslator::translate(const QString &sql, const zdb::Params &) {
    const QByteArray text = sql.toUtf8();
    std::shared_ptr<const Translation> t;
    try {
        t = dialect_.translator().translate(
            std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const TranslationError &e) {
        throw zdb::DatabaseError(QString::fromUtf8(e.what()));
    } catch (const std::exception &e) { // the catalog could not be read
        throw zdb::DatabaseError(QString::fromUtf8(e.what()));
    }
    zdb::Translation out;
    for (const SqlStep &step : t->steps) {
        // COMMIT/ROLLBACK end an open transaction; with none open they do nothing.
        if (step.onlyInTransaction && sqlite3_get_autocommit(db_)) {
            continue;
        }
        out.statements << QString::fromStdString(step.sql);
    }
    for (const ResultColumn &c : t->columns) {
        zdb::ResultColumn column;
        column.name = QString::fromStdString(c.name);
        switch (c.type) {
        case OraType::Number:
            column.type = zdb::OracleType::Number;
            break;
        case OraType::Text:
            column.type = zdb::OracleType::Text;
            break;
        case OraType::Date:
            column.type = zdb::OracleType::Date;
            break;
        case OraType::Unknown:
            break; // the driver decides from the values
        }
        out.columns.push_back(std::move(column));
    }
    out.emptyTextBindsNull = true;
    out.atomic = t->atomic && out.statements.size() > 1;
    out.changesData = t->changesData();
    out.floatBind = [](double v) { return Decimal::fromDouble(v).toDouble(); };
    out.commitsFirst = t->isDefinition();
    return out;
}

QString OracleStatementTranslator::errorMessage(const QString &sql, const QString &message,
                                                int extendedCode) const {
    // The parser's weights keep what it accepts within SQLite's parser; implicit conversions
    // the writer adds on top can still pass it.
    if (message.contains(u"parser stack overflow") ||
        message.startsWith(u"Expression tree is too large")) {
        return QStringLiteral("The statement is nested too deeply for the embedded database "
                              "(each implicit conversion between text and number adds a call): ") +
               message;
    }
    if ((extendedCode & 0xff) != SQLITE_CONSTRAINT && !message.startsWith(u"no such savepoint") &&
        !message.endsWith(u" already exists")) {
        return message;
    }
    try {
        const QByteArray text = sql.toUtf8();
        const auto t = dialect_.translator().translate(
            std::string_view(text.constData(), std::size_t(text.size())));
        const QByteArray m = message.toUtf8();
        return QString::fromStdString(oracleErrorMessage(
            db_, *t, std::string_view(m.constData(), std::size_t(m.size())), extendedCode));
    } catch (const std::exception &) {
        return message; // the statement ran, so it translates; if not, SQLite's words stand
    }
}

} // namespace zdb::oracle
