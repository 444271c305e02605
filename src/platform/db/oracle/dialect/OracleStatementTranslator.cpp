// Translation through the seam: Oracle SQL to the driver's statements and column hints.
#include "platform/db/oracle/dialect/OracleStatementTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/dialect/DriverTranslation.h"
#include "platform/db/oracle/lexer/TranslationError.h"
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
    // COMMIT/ROLLBACK end an open transaction; with none open they do nothing.
    return driverTranslation(*t, [this] { return sqlite3_get_autocommit(db_) == 0; });
}

QString OracleStatementTranslator::errorMessage(const QString &sql,
                                                const zdb::DriverError &error) const {
    const QString &message = error.message;
    const int extendedCode = error.code;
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
