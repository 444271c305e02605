// SQLite's error texts reach us through the ODBC driver as "[SQLite]<message> (<code>)" with
// only the primary result code; the kind of constraint is read back from the message, as
// SQLite words each kind differently.
#include "platform/db/oracle/dialect/SqliteOdbcTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/dialect/DialectTranslator.h"
#include "platform/db/oracle/dialect/DriverTranslation.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/sqlgen/ConstraintErrors.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace zdb::oracle {

namespace {

// SQLite's message without what the ODBC layers wrap it in: "[SQLite]" before it, the result
// code and the SQLSTATE after it ("... (19) (SQLSTATE HY000)").
QString sqliteMessage(QString message) {
    static const QRegularExpression kWrapped(
        QStringLiteral("^(?:\\[SQLite\\])?(.*?)(?: \\(\\d+\\))?(?: \\(SQLSTATE \\w{5}\\))?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = kWrapped.match(message);
    return m.hasMatch() ? m.captured(1) : message;
}

// The extended result code SQLite gave the constraint failure `message`.
int constraintCode(const QString &message) {
    if (message.startsWith(u"NOT NULL constraint failed")) {
        return SQLITE_CONSTRAINT_NOTNULL;
    }
    if (message.startsWith(u"UNIQUE constraint failed")) {
        return SQLITE_CONSTRAINT_UNIQUE;
    }
    if (message.startsWith(u"FOREIGN KEY constraint failed")) {
        return SQLITE_CONSTRAINT_FOREIGNKEY;
    }
    return SQLITE_CONSTRAINT;
}

std::shared_ptr<const Translation> translated(Translator &translator, const QString &sql) {
    const QByteArray text = sql.toUtf8();
    return translator.translate(std::string_view(text.constData(), std::size_t(text.size())));
}

} // namespace

SqliteOdbcTranslator::SqliteOdbcTranslator(QueryCatalog::Query query,
                                           const std::vector<HostRoutine> &routines)
    : query_(std::move(query)) {
    for (const HostRoutine &r : routines) {
        routines_.emplace(HostRoutineRegistry::sqlName(r.name), r);
    }
    catalog_ = std::make_unique<QueryCatalog>(query_, [this](std::string_view name) {
        const auto it = routines_.find(HostRoutineRegistry::sqlName(name));
        return it == routines_.end() ? std::nullopt : std::optional(routineInfo(it->second));
    });
    translator_ = std::make_unique<Translator>(*catalog_);
}

SqliteOdbcTranslator::~SqliteOdbcTranslator() = default;

zdb::Translation SqliteOdbcTranslator::translate(const QString &sql, const zdb::Params &) {
    std::shared_ptr<const Translation> t;
    try {
        t = translated(*translator_, sql);
    } catch (const std::exception &e) { // TranslationError, or the catalog could not be read
        throw zdb::DatabaseError(QString::fromUtf8(e.what()));
    }
    zdb::Translation out = driverTranslation(*t, [this] {
        const auto rows = query_("SELECT ora_in_transaction()", {});
        return !rows.empty() && !rows.front().empty() && rows.front().front() == "1";
    });
    out.valuesByHints = true;
    return out;
}

QString SqliteOdbcTranslator::errorMessage(const QString &sql,
                                           const zdb::DriverError &error) const {
    const QString text = sqliteMessage(error.message);
    const int nativeCode = error.code;
    if ((nativeCode & 0xff) != SQLITE_CONSTRAINT && !text.startsWith(u"no such savepoint") &&
        !text.endsWith(u" already exists")) {
        return text;
    }
    try {
        const auto t = translated(*translator_, sql);
        const CatalogNames names = [this](const std::string &statement, const std::string &arg) {
            std::vector<std::string> out;
            const bool hasMarker = statement.find('?') != std::string::npos;
            try {
                for (const QueryCatalog::Row &row :
                     query_(statement, hasMarker ? std::vector{arg} : std::vector<std::string>{})) {
                    out.push_back(row.empty() || !row.front() ? std::string() : *row.front());
                }
            } catch (const std::exception &) {
                out.clear(); // as for a failing statement on the embedded driver: no rows
            }
            return out;
        };
        const QByteArray m = text.toUtf8();
        const int code =
            (nativeCode & 0xff) == SQLITE_CONSTRAINT ? constraintCode(text) : nativeCode;
        return QString::fromStdString(oracleErrorMessage(
            names, *t, std::string_view(m.constData(), std::size_t(m.size())), code));
    } catch (const std::exception &) {
        return text; // the catalog could not be read: SQLite's words stand
    }
}

} // namespace zdb::oracle
