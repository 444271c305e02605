// Translation for the PostgreSQL driver, and the server's errors in Oracle's words.
#include "platform/db/oracle/dialect/PostgresOracleTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresConnection.h"
#include "platform/db/oracle/dialect/DriverTranslation.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <QRegularExpression>

namespace zdb::oracle {
namespace {

// Maps the value's type to the one the translator reasons with. Unknown tells translate() to leave
// the parameter out of the bind types; types without a case of their own count as text.
OraType bindType(const zdb::Param &p) {
    switch (p.dataType()) {
    case zdb::FieldType::Integer:
    case zdb::FieldType::Float:
    case zdb::FieldType::Boolean:
        return OraType::Number;
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return OraType::Date;
    case zdb::FieldType::Unknown:
        return OraType::Unknown;
    default:
        return OraType::Text;
    }
}

// SCHEMA.NAME as Oracle names a constraint.
QString oracleName(const QString &schema, const QString &name) {
    // With schema app and name item_pk this gives APP.ITEM_PK; without a schema there is no
    // leading dot, just ITEM_PK.
    return (schema.isEmpty() ? QString() : schema.toUpper() + u'.') + name.toUpper();
}

// The server's own sentence, without the SQLSTATE the driver adds to it.
QString primaryText(const zdb::DriverError &e) {
    // Keeps the first line only, then cuts the suffix if it matches this error's own state:
    // "division by zero (SQLSTATE 22012)" becomes "division by zero". The prefix tests in
    // errorMessage() work on this text.
    QString text = e.message.section(u'\n', 0, 0);
    const QString tail = QStringLiteral(" (SQLSTATE %1)").arg(e.sqlState);
    if (text.endsWith(tail)) {
        text.chop(tail.size());
    }
    return text;
}

} // namespace

// The catalog's query function captures this and reads through connection_, so the object must
// stay at its address. translator_ takes a reference to catalog_, which is why catalog_ is
// declared before it.
PostgresOracleTranslator::PostgresOracleTranslator(zdb::PostgresConnection &connection)
    : connection_(connection)
    , catalog_([this](const std::string &sql, const std::vector<std::string> &values) {
        zdb::Params params;
        // Names count from one: the first value becomes p1, the second p2.
        for (std::size_t i = 0; i < values.size(); ++i) {
            params.add(QStringLiteral("p%1").arg(i + 1))
                .setAsString(QString::fromStdString(values[i]));
        }
        std::vector<QueryCatalog::Row> rows;
        for (const auto &row : connection_.nativeRows(QString::fromStdString(sql), params)) {
            QueryCatalog::Row &out = rows.emplace_back();
            // A null column stays nullopt, so the catalog can tell it from an empty string.
            for (const std::optional<QString> &v : row) {
                out.push_back(v ? std::optional(v->toStdString()) : std::nullopt);
            }
        }
        return rows;
    })
    , translator_(catalog_, 256, SqlTarget::Postgres) {}

// Only the names and types of the parameters go into the translation, not their values. Failures
// leave as zdb::DatabaseError.
zdb::Translation PostgresOracleTranslator::translate(const QString &sql,
                                                     const zdb::Params &params) {
    BindTypes binds;
    for (int i = 0; i < params.count(); ++i) {
        const zdb::Param &p = params.at(i);
        // Names are upper-cased for the lookup, so a parameter called id is entered as ID. One of
        // unknown type gets no entry, rather than a guessed type.
        if (const OraType type = bindType(p); type != OraType::Unknown) {
            binds.emplace(p.name().toUpper().toStdString(), type);
        }
    }
    const QByteArray text = sql.toUtf8();
    std::shared_ptr<const Translation> t;
    try {
        t = translator_.translate(std::string_view(text.constData(), std::size_t(text.size())),
                                  binds);
    } catch (const TranslationError &e) {
        throw zdb::DatabaseError(QString::fromUtf8(e.what()));
    } catch (const zdb::DatabaseError &) {
        // Caught ahead of the general handler, so the error goes on as it is instead of being
        // rebuilt from its text.
        throw; // the catalog could not be read
    } catch (const std::exception &e) {
        throw zdb::DatabaseError(QString::fromUtf8(e.what()));
    }
    if (t->isDefinition()) {
        catalog_.invalidate(); // what the next statement reads may differ once this has run
    }
    // Passed as a callback, so the answer is the connection's state at the moment it is asked, not
    // one fixed in the translation.
    zdb::Translation out = driverTranslation(*t, [this] { return connection_.inTransaction(); });
    // A SELECT that needs more than one step does not count as only reading, as its other steps
    // may do something else.
    out.onlyReads = t->kind == StatementKind::Select && t->steps.size() == 1;
    // A savepoint belongs to a transaction: outside one it opens one, as a change would.
    out.changesData = out.changesData || t->kind == StatementKind::Savepoint;
    return out;
}

// The SQLSTATE chooses the case; the message text is consulted where one state covers several
// situations or holds a name that is needed. An error that fits no case keeps the driver's
// message.
QString PostgresOracleTranslator::errorMessage(const QString &sql,
                                               const zdb::DriverError &e) const {
    const QString &state = e.sqlState;
    const QString text = primaryText(e);
    // P0001 is the default state of any RAISE in PL/pgSQL, so the ORA- prefix is what marks a
    // message that is already in Oracle's form.
    if (state == u"P0001" && text.startsWith(u"ORA-")) {
        return text; // raised by the library's functions in Oracle's words already
    }
    // Primary keys report this state too. Constraint item_pk in schema app gives "unique
    // constraint (APP.ITEM_PK) violated".
    if (state == u"23505") {
        return QStringLiteral("ORA-00001: unique constraint (%1) violated")
            .arg(oracleName(e.schema, e.constraint));
    }
    // Deleting a parent that still has rows starts with "update or delete on table", so it takes
    // the second branch.
    if (state == u"23503") {
        // The server says which side failed: a row without its parent, or a parent with rows.
        return text.startsWith(u"insert or update")
                   ? QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key "
                                    "not found")
                         .arg(oracleName(e.schema, e.constraint))
                   : QStringLiteral("ORA-02292: integrity constraint (%1) violated - child "
                                    "record found")
                         .arg(oracleName(e.schema, e.constraint));
    }
    // The message is built from schema, table and column instead of a constraint name: app, item
    // and price give ("APP"."ITEM"."PRICE").
    if (state == u"23502") {
        const QString column = QStringLiteral("(\"%1\".\"%2\".\"%3\")")
                                   .arg(e.schema.toUpper(), e.table.toUpper(), e.column.toUpper());
        // The server uses one state for both cases, so the statement's first word decides;
        // whatever does not start with UPDATE gets the insert wording.
        return sql.trimmed().startsWith(u"update", Qt::CaseInsensitive)
                   ? QStringLiteral("ORA-01407: cannot update %1 to NULL").arg(column)
                   : QStringLiteral("ORA-01400: cannot insert NULL into %1").arg(column);
    }
    // State 21000 also covers other cardinality errors, such as ON CONFLICT DO UPDATE touching a
    // row twice, so the text has to confirm the subquery.
    if (state == u"21000" && text.contains(u"more than one row returned by a subquery")) {
        return QStringLiteral("ORA-01427: single-row subquery returns more than one row");
    }
    if (state == u"22012") {
        return QStringLiteral("ORA-01476: divisor is equal to zero");
    }
    if (state == u"55000" && text.startsWith(u"currval of sequence")) {
        // Field 1 between double quotes is the name: currval of sequence "item_seq" gives
        // ITEM_SEQ.
        const QString sequence = text.section(u'"', 1, 1).toUpper();
        return QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
            .arg(sequence);
    }
    // 42P07 is a duplicate relation and 42710 another duplicate object; Oracle has one message for
    // both.
    if (state == u"42P07" || state == u"42710") {
        return QStringLiteral("ORA-00955: name is already used by an existing object");
    }
    // The name is taken from the SQL: "rollback to savepoint sp1" gives SP1. Trimming comes first
    // because trailing blanks would make the last field empty.
    if (state == u"25P01" && text.startsWith(u"ROLLBACK TO SAVEPOINT")) {
        // No transaction, so no savepoint: the name is the statement's last word.
        const QString name = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), -1);
        return QStringLiteral("ORA-01086: savepoint '%1' never established in this session or is "
                              "invalid")
            .arg(name.toUpper());
    }
    // Here a transaction is open but lacks the savepoint, and the server's message quotes the
    // name, so it is read from there.
    if (state == u"3B001") {
        return QStringLiteral("ORA-01086: savepoint '%1' never established in this session or is "
                              "invalid")
            .arg(text.section(u'"', 1, 1));
    }
    if (state == u"2BP01") {
        return QStringLiteral("ORA-02449: unique/primary keys in table referenced by foreign keys");
    }
    // The full message is returned, not the shortened text, so the SQLSTATE stays visible for
    // errors without an Oracle counterpart.
    return e.message;
}

// The dialect is opt-in here, the reverse of the embedded SQLite driver: a connection without SQL
// DIALECT=ORACLE, in any letter case, keeps its translator.
void PostgresOracleTranslator::install(zdb::PostgresConnection &connection) {
    const QString dialect =
        zdb::connectionParam(connection.parameters(), QStringLiteral("SQL DIALECT")).trimmed();
    if (dialect.compare(u"ORACLE", Qt::CaseInsensitive) != 0) {
        return;
    }
    connection.setTranslator(std::make_unique<PostgresOracleTranslator>(connection));
}

namespace {
// The comma expression hands install to the driver during static initialization and yields true
// for the constant.
[[maybe_unused]] const bool registered =
    (zdb::PostgresConnection::setConnectionSetup(PostgresOracleTranslator::install), true);
} // namespace

} // namespace zdb::oracle
