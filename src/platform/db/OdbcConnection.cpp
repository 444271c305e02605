// The ODBC driver: connecting, running statements with positional markers, transactions
// through SQLEndTran, cancel and a lost connection.
#include "platform/db/OdbcConnection.h"

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverMessages.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/OdbcDialects.h"
#include "platform/db/OdbcHandles.h"
#include "platform/db/OdbcResultReader.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace zdb {

namespace {

// Rows PostgreSQL's driver keeps at a time when it reads through a cursor.
constexpr int kPostgresFetchRows = 10000;
// Longer texts are bound as long data.
constexpr qsizetype kMaxShortText = 4000;
// Seconds a log-in may take before it fails, unless LOGIN TIMEOUT says otherwise.
constexpr int kDefaultLoginTimeout = 15;

// LOGIN TIMEOUT=seconds (0: wait as long as the driver does).
SQLULEN loginTimeoutOf(const QStringList &params) {
    const QString text = connectionParam(params, QStringLiteral("LOGIN TIMEOUT")).trimmed();
    if (text.isEmpty()) {
        return kDefaultLoginTimeout;
    }
    bool ok = false;
    const uint seconds = text.toUInt(&ok);
    if (!ok) {
        throw DatabaseError(
            QStringLiteral("LOGIN TIMEOUT=%1 não é um número de segundos.").arg(text));
    }
    return seconds;
}

// A connection-string value that could end its attribute or add another (';', braces, '=',
// blanks at its ends) goes in braces, with '}' doubled; plain values go as they are, since
// some drivers (PostgreSQL's) take braces around a user name literally.
QString attributeValue(const QString &value) {
    static const QRegularExpression special(QStringLiteral("[;{}=]|^\\s|\\s$"));
    if (!special.match(value).hasMatch()) {
        return value;
    }
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

bool hasAttribute(const QString &connectionString, const QString &key) {
    const QRegularExpression re(QStringLiteral("(^|;)\\s*%1\\s*=").arg(key),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(connectionString).hasMatch();
}

QString infoText(SQLHDBC dbc, SQLUSMALLINT info) {
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!odbcOk(SQLGetInfoW(dbc, info, buffer, sizeof buffer, &length))) {
        return {};
    }
    return fromSqlWChar(buffer, qMin<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

SQL_TIMESTAMP_STRUCT timestampOf(zelta::DateTime value) {
    double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * 86400000.0);
    if (ms >= 86400000) {
        ms = 0;
        whole += value >= 0 ? 1 : -1;
    }
    const QDate date = zelta::dateOfDay(static_cast<std::int64_t>(whole));
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(date.year());
    ts.month = SQLUSMALLINT(date.month());
    ts.day = SQLUSMALLINT(date.day());
    ts.hour = SQLUSMALLINT(ms / 3600000);
    ts.minute = SQLUSMALLINT(ms / 60000 % 60);
    ts.second = SQLUSMALLINT(ms / 1000 % 60);
    ts.fraction = SQLUINTEGER(ms % 1000 * 1000000);
    return ts;
}

// One bound marker's value; its address stays fixed until the statement ran.
struct BoundValue {
    std::vector<SQLWCHAR> text;
    SQLBIGINT integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;
};

} // namespace

OdbcConnection::Dialect OdbcConnection::dialectOf(const QStringList &params,
                                                  const QString &dbmsName) {
    const QString forced = connectionParam(params, QStringLiteral("SQL DIALECT")).trimmed();
    if (forced.compare(u"ORACLE", Qt::CaseInsensitive) == 0) {
        return Dialect::Oracle;
    }
    if (forced.compare(u"SQLITE", Qt::CaseInsensitive) == 0) {
        return Dialect::Sqlite;
    }
    if (forced.compare(u"NATIVE", Qt::CaseInsensitive) == 0) {
        return Dialect::Native;
    }
    if (!forced.isEmpty()) {
        throw DatabaseError(QStringLiteral("SQL DIALECT=%1 não é válido para o driver ODBC; use "
                                           "ORACLE, SQLITE ou NATIVE.")
                                .arg(forced));
    }
    if (dbmsName.contains(u"Oracle", Qt::CaseInsensitive)) {
        return Dialect::Oracle;
    }
    if (dbmsName.contains(u"SQLite", Qt::CaseInsensitive)) {
        return Dialect::Sqlite;
    }
    return Dialect::Native;
}

namespace {
[[maybe_unused]] const bool registered = (OdbcConnection::registerDriver(), true);
} // namespace

void OdbcConnection::registerDriver() {
    const DriverFactory factory = [](const QStringList &params) {
        return std::unique_ptr<DriverConnection>(open(params));
    };
    DriverRegistry::add(QStringLiteral("ODBC"), factory);
    DriverRegistry::add(QStringLiteral("ORACLE"), factory);
}

OdbcConnection::OdbcConnection(std::unique_ptr<OdbcHandles> handles, bool attached,
                               const QStringList &params)
    : handles_(std::move(handles))
    , attached_(attached)
    , params_(params)
    , translator_(std::make_unique<PassThroughTranslator>()) {}

std::unique_ptr<OdbcConnection> OdbcConnection::open(const QStringList &params) {
    QString target = connectionParam(params, QStringLiteral("CONNECTION STRING")).trimmed();
    if (target.isEmpty()) {
        QString dsn = connectionParam(params, QStringLiteral("DSN")).trimmed();
        if (dsn.isEmpty()) {
            dsn = connectionParam(params, QStringLiteral("SERVER NAME")).trimmed();
        }
        if (dsn.isEmpty()) {
            throw DatabaseError(QStringLiteral("Informe DSN=nome ou CONNECTION STRING=... para "
                                               "o driver ODBC."));
        }
        if (dsn.contains(u';') || dsn.contains(u'{') || dsn.contains(u'}')) {
            throw DatabaseError(
                QStringLiteral("O nome da fonte de dados ODBC \"%1\" é inválido.").arg(dsn));
        }
        target = QStringLiteral("DSN=") + dsn;
    }
    const QString user = connectionParam(params, QStringLiteral("USER NAME"));
    const QString password = connectionParam(params, QStringLiteral("PASSWORD"));
    QString credentials;
    if (!user.isEmpty()) {
        credentials += QStringLiteral(";UID=") + attributeValue(user);
    }
    if (!password.isEmpty()) {
        credentials += QStringLiteral(";PWD=") + attributeValue(password);
    }
    while (target.endsWith(u';')) {
        target.chop(1);
    }

    const SQLULEN loginTimeout = loginTimeoutOf(params);
    auto connect = [&](const QString &connectionString) {
        auto handles = std::make_unique<OdbcHandles>();
        // A server that never answers would otherwise hold the log-in as long as TCP tries.
        SQLSetConnectAttr(handles->dbc(), SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(loginTimeout), 0);
        const std::vector<SQLWCHAR> text = toSqlWChar(connectionString + credentials);
        SQLSMALLINT outLength = 0;
        const SQLRETURN rc =
            SQLDriverConnectW(handles->dbc(), nullptr, const_cast<SQLWCHAR *>(text.data()), SQL_NTS,
                              nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT);
        if (!odbcOk(rc)) {
            const OdbcDiagnostics d = odbcDiagnostics(SQL_HANDLE_DBC, handles->dbc());
            // A driver that echoes its connection string must not show the password, as given
            // or as quoted.
            const QString message =
                QStringLiteral("Não foi possível conectar ao banco de dados via ODBC: %1")
                    .arg(d.text);
            throw DatabaseError(
                withoutSecret(withoutSecret(message, attributeValue(password)), password),
                QString(), int(d.native));
        }
        handles->setConnected();
        return handles;
    };

    auto handles = connect(target);
    QString extra;
    // PostgreSQL's driver caches a whole result unless told to read through a cursor.
    if (infoText(handles->dbc(), SQL_DRIVER_NAME).contains(u"psqlodbc", Qt::CaseInsensitive) &&
        !hasAttribute(target, QStringLiteral("UseDeclareFetch"))) {
        extra += QStringLiteral(";UseDeclareFetch=1");
        if (!hasAttribute(target, QStringLiteral("Fetch"))) {
            extra += QStringLiteral(";Fetch=%1").arg(kPostgresFetchRows);
        }
    }
    // What only a connection string can ask of the driver (loading an extension, say), for the
    // dialect the server turned out to speak.
    const QString dialectAttributes = OdbcDialects::connectionAttributes(
        dialectOf(params, infoText(handles->dbc(), SQL_DBMS_NAME)), target, params);
    if (!dialectAttributes.isEmpty()) {
        extra += u';' + dialectAttributes;
    }
    if (!extra.isEmpty()) {
        handles.reset();
        target += extra;
        handles = connect(target);
    }
    std::unique_ptr<OdbcConnection> connection(
        new OdbcConnection(std::move(handles), false, params));
    connection->setUp();
    return connection;
}

std::unique_ptr<OdbcConnection> OdbcConnection::attach(void *hdbc, const QStringList &params) {
    if (!hdbc) {
        throw DatabaseError(QStringLiteral("O handle de conexão ODBC informado é nulo."));
    }
    // What the driver manager can tell: a handle it does not know as a connection, or one
    // not connected. A pointer that is no handle at all it may not survive (see zelta_db.h).
    SQLWCHAR name[64] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        SQLGetInfoW(static_cast<SQLHDBC>(hdbc), SQL_DBMS_NAME, name, sizeof name, &length);
    if (rc == SQL_INVALID_HANDLE) {
        throw DatabaseError(QStringLiteral("O handle informado não é um handle de conexão ODBC "
                                           "(SQLHDBC) do gerenciador de drivers."));
    }
    if (!odbcOk(rc)) {
        const OdbcDiagnostics d = odbcDiagnostics(SQL_HANDLE_DBC, static_cast<SQLHDBC>(hdbc));
        if (d.sqlState == QLatin1String("08003")) {
            throw DatabaseError(QStringLiteral("A conexão ODBC informada não está conectada a um "
                                               "banco de dados."));
        }
        throw DatabaseError(
            QStringLiteral("A conexão ODBC informada não pode ser usada: %1").arg(d.text));
    }
    std::unique_ptr<OdbcConnection> connection(new OdbcConnection(
        std::make_unique<OdbcHandles>(static_cast<SQLHDBC>(hdbc)), true, params));
    connection->setUp();
    return connection;
}

void OdbcConnection::setUp() {
    SQLHDBC dbc = handles_->dbc();
    dbmsName_ = infoText(dbc, SQL_DBMS_NAME);
    dialect_ = dialectOf(params_, dbmsName_);
    SQLUINTEGER getData = 0;
    if (odbcOk(SQLGetInfoW(dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr))) {
        blockGetData_ = (getData & SQL_GD_BLOCK) != 0;
    }
    if (!attached_) {
        perStatement_ = commitMode() == CommitMode::PerStatement;
        autocommit_ = !perStatement_; // so that the attribute is set either way
        setAutocommit(perStatement_);
    }
    OdbcDialects::install(*this);
}

OdbcConnection::~OdbcConnection() {
    for (auto it = closeHooks_.rbegin(); it != closeHooks_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // Nothing can be reported from here; the connection still has to close.
        }
    }
    // Work still pending is undone, and a driver may refuse to disconnect in its middle.
    if (!attached_ && lost_.isEmpty() && !autocommit_) {
        SQLEndTran(SQL_HANDLE_DBC, handles_->dbc(), SQL_ROLLBACK);
    }
}

void *OdbcConnection::handle() const {
    return handles_->dbc();
}

void OdbcConnection::setTranslator(std::unique_ptr<StatementTranslator> translator) {
    translator_ = translator ? std::move(translator) : std::make_unique<PassThroughTranslator>();
}

void OdbcConnection::addCloseHook(std::function<void()> hook) {
    closeHooks_.push_back(std::move(hook));
}

void OdbcConnection::checkUsable() const {
    if (!lost_.isEmpty()) {
        throw DatabaseError(lost_);
    }
}

void OdbcConnection::fail(short handleType, void *handle, const QString &statement) {
    const OdbcDiagnostics d = odbcDiagnostics(handleType, handle);
    SQLUINTEGER dead = SQL_CD_FALSE;
    const bool deadKnown =
        odbcOk(SQLGetConnectAttr(handles_->dbc(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr));
    if (d.sqlState.startsWith(u"08") || (deadKnown && dead == SQL_CD_TRUE)) {
        lost_ = lostConnectionMessage(d.text);
        throw DatabaseError(lost_, statement, int(d.native));
    }
    bool cancelled = false;
    {
        std::lock_guard lock(activeMutex_);
        cancelled = cancelled_;
    }
    if (cancelled) {
        throw DatabaseError(cancelledMessage(), statement, kCancelledCode);
    }
    // The dialect may word the server's error as its own (the pass-through keeps it).
    DriverError error;
    error.message = d.text;
    error.code = int(d.native);
    throw DatabaseError(translator_->errorMessage(statement, error), statement, int(d.native));
}

void OdbcConnection::setAutocommit(bool on) {
    if (on == autocommit_) {
        return;
    }
    const auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    if (!odbcOk(SQLSetConnectAttr(handles_->dbc(), SQL_ATTR_AUTOCOMMIT,
                                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value)), 0))) {
        fail(SQL_HANDLE_DBC, handles_->dbc(), QString());
    }
    autocommit_ = on;
}

void OdbcConnection::interrupt() {
    std::lock_guard lock(activeMutex_);
    if (!active_.empty()) {
        cancelled_ = true;
        SQLCancel(static_cast<SQLHSTMT>(active_.back()));
    }
}

void OdbcConnection::startTransaction() {
    checkUsable();
    if (attached_) {
        throw DatabaseError(QStringLiteral("As transações desta conexão ODBC são do programa que "
                                           "a entregou; ele as abre e as encerra."));
    }
    if (inTransaction()) {
        throw DatabaseError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    }
    setAutocommit(false);
    explicit_ = true;
}

void OdbcConnection::commit() {
    checkUsable();
    if (attached_) {
        startTransaction(); // refused with the reason
    }
    if (inTransaction()) {
        endTransaction(true, QStringLiteral("COMMIT"));
    }
}

void OdbcConnection::rollback() {
    checkUsable();
    if (attached_) {
        startTransaction();
    }
    if (inTransaction()) {
        endTransaction(false, QStringLiteral("ROLLBACK"));
    }
}

bool OdbcConnection::inTransaction() const {
    return !attached_ && (explicit_ || dirty_);
}

void OdbcConnection::endTransaction(bool commit, const QString &statement) {
    if (!odbcOk(SQLEndTran(SQL_HANDLE_DBC, handles_->dbc(), commit ? SQL_COMMIT : SQL_ROLLBACK))) {
        fail(SQL_HANDLE_DBC, handles_->dbc(), statement);
    }
    explicit_ = false;
    dirty_ = false;
    setAutocommit(perStatement_);
}

qint64 OdbcConnection::execute(const QString &sql, const Params &params, ResultSet *result,
                               CommitMode mode) {
    checkUsable();
    if (!attached_ && !result) {
        if (const std::optional<bool> end = transactionEndOf(sql)) {
            if (explicit_ || dirty_ || !autocommit_) {
                endTransaction(*end, sql);
            }
            return 0;
        }
    }
    const Translation t = translateToRun(*translator_, sql, params, result != nullptr);
    if (!attached_) {
        // DDL commits what a change left pending, as on Oracle; outside a transaction the
        // statement's mode decides whether it commits on its own.
        if (t.commitsFirst && dirty_ && !explicit_) {
            endTransaction(true, sql);
        }
        // A translated DDL statement commits on its own, as Oracle's DDL does (a server's own
        // DDL does so by itself).
        if (!explicit_ && !dirty_) {
            setAutocommit(mode == CommitMode::PerStatement || t.commitsFirst);
        }
    }
    // The steps of an atomic translation (a PL/SQL block made into several statements) take
    // effect together or not at all: inside a savepoint, rolled back to when one fails.
    const Params none;
    const auto savepoint = [&](const char *command) {
        runOne(QString::fromLatin1(command), sql, none, Translation{}, nullptr);
    };
    if (t.atomic) {
        savepoint("SAVEPOINT zdb_atomic");
    }
    qint64 changed = 0;
    try {
        for (qsizetype i = 0; i < t.statements.size(); ++i) {
            const bool last = i + 1 == t.statements.size();
            changed += runOne(t.statements[i], sql, params, t, last ? result : nullptr);
        }
    } catch (...) {
        if (t.atomic && lost_.isEmpty()) {
            try {
                savepoint("ROLLBACK TO zdb_atomic");
                savepoint("RELEASE zdb_atomic");
            } catch (...) {
                // The statement's own error is the one to report.
            }
        }
        throw;
    }
    if (t.atomic) {
        savepoint("RELEASE zdb_atomic");
    }
    return changed;
}

qint64 OdbcConnection::runOne(const QString &statement, const QString &original,
                              const Params &params, const Translation &t, ResultSet *result) {
    const PositionalStatement ps = positionalMarkers(statement);
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!odbcOk(SQLAllocHandle(SQL_HANDLE_STMT, handles_->dbc(), &stmt))) {
        fail(SQL_HANDLE_DBC, handles_->dbc(), original);
    }
    {
        std::lock_guard lock(activeMutex_);
        if (active_.empty()) {
            cancelled_ = false;
        }
        active_.push_back(stmt);
    }
    // Leaves the list of running statements before the handle is freed, so interrupt()
    // never cancels a freed handle.
    struct Release {
        OdbcConnection *self;
        SQLHSTMT stmt;
        ~Release() {
            {
                std::lock_guard lock(self->activeMutex_);
                std::erase(self->active_, static_cast<void *>(stmt));
            }
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        }
    } release{this, stmt};
    const auto failStatement = [&] { fail(SQL_HANDLE_STMT, stmt, original); };

    const std::vector<SQLWCHAR> text = toSqlWChar(ps.text);
    if (!odbcOk(SQLPrepareW(stmt, const_cast<SQLWCHAR *>(text.data()), SQL_NTS))) {
        failStatement();
    }
    std::vector<BoundValue> bound(size_t(ps.occurrences.size()));
    for (qsizetype i = 0; i < ps.occurrences.size(); ++i) {
        const QString &name = ps.occurrences[i];
        const Param *p = params.find(name);
        if (!p || !p->hasValue()) {
            throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'.").arg(name),
                                original);
        }
        BoundValue &v = bound[size_t(i)];
        const auto number = SQLUSMALLINT(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        const bool null = p->isNull();
        v.indicator = null ? SQL_NULL_DATA : 0;
        switch (p->dataType()) {
        case FieldType::Integer:
        case FieldType::Boolean:
            v.integer = null ? 0 : p->asInteger();
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &v.integer, 0, &v.indicator);
            break;
        case FieldType::Float:
            v.real = null ? 0 : (t.floatBind ? t.floatBind(p->asFloat()) : p->asFloat());
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                  &v.real, 0, &v.indicator);
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            if (t.valuesByHints) { // the statements keep dates as day numbers
                v.real = null ? 0 : p->asDateTime();
                rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15,
                                      0, &v.real, 0, &v.indicator);
                break;
            }
            v.timestamp = null ? SQL_TIMESTAMP_STRUCT{} : timestampOf(p->asDateTime());
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                  SQL_TYPE_TIMESTAMP, 23, 3, &v.timestamp, 0, &v.indicator);
            break;
        default: {
            const QString value = null ? QString() : p->asString();
            if (value.isEmpty() && t.emptyTextBindsNull) {
                v.indicator = SQL_NULL_DATA;
            }
            v.text = toSqlWChar(value);
            if (v.indicator != SQL_NULL_DATA) {
                v.indicator = SQLLEN(value.size()) * SQLLEN(sizeof(SQLWCHAR));
            }
            const bool isLong = value.size() > kMaxShortText;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                  isLong ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                                  SQLULEN(std::max<qsizetype>(value.size(), 1)), 0, v.text.data(),
                                  SQLLEN(v.text.size() * sizeof(SQLWCHAR)), &v.indicator);
            break;
        }
        }
        if (!odbcOk(rc)) {
            failStatement();
        }
    }
    const SQLRETURN rc = SQLExecute(stmt);
    if (!odbcOk(rc) && rc != SQL_NO_DATA) {
        failStatement();
    }
    SQLSMALLINT columns = 0;
    if (!odbcOk(SQLNumResultCols(stmt, &columns))) {
        failStatement();
    }
    if (result) {
        if (columns == 0) {
            throw DatabaseError(QStringLiteral("O comando não retorna registros."), original);
        }
        OdbcResultReader(stmt, blockGetData_, failStatement).read(t, *result);
        return 0;
    }
    if (columns > 0) {
        SQLFreeStmt(stmt, SQL_CLOSE);
        return 0;
    }
    if (!attached_ && !autocommit_ && !explicit_) {
        dirty_ = true; // a change, or something only the server knows: it waits for COMMIT
    }
    SQLLEN count = 0;
    if (odbcOk(SQLRowCount(stmt, &count)) && count > 0) {
        return count;
    }
    return 0;
}

} // namespace zdb
