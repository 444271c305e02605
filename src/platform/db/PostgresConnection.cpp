// The PostgreSQL driver: connecting, statements in pipelines with their savepoints, typed
// parameters, transactions, cancel, errors and a lost connection.
#include "platform/db/PostgresConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DriverMessages.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Params.h"
#include "platform/db/PostgresLink.h"
#include "platform/db/PostgresNativeTranslator.h"
#include "platform/db/PostgresResultReader.h"
#include "platform/db/ResultSet.h"

#include <QScopeGuard>

#include <libpq-fe.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zdb {

namespace {

constexpr int kDefaultServerTimeoutSeconds = 120;
constexpr int kDefaultLockTimeoutSeconds = 5;
constexpr int kDefaultConnectTimeoutSeconds = 15;
constexpr qint64 kMicrosPerDay = 86400000000LL;
constexpr qint64 kPostgresEpochDay = 36526; // 2000-01-01 counted from 30/12/1899
constexpr unsigned kInt8Oid = 20;
constexpr unsigned kFloat8Oid = 701;
constexpr unsigned kTimestampOid = 1114;
// Statement texts remembered for the format of their rows; past this the memory restarts.
constexpr qsizetype kMaxRememberedTexts = 1024;

// PQclear when it goes.
struct ResultGuard {
    PGresult *res;
    ~ResultGuard() { PQclear(res); }
};

int secondsParam(const QStringList &params, const QString &name, int fallback) {
    bool ok = false;
    const double v = connectionParam(params, name).trimmed().toDouble(&ok);
    return ok && v >= 0 ? int(std::lround(v)) : fallback;
}

double secondsValue(const QStringList &params, const QString &name, double fallback) {
    bool ok = false;
    const double v = connectionParam(params, name).trimmed().toDouble(&ok);
    return ok && v > 0 ? v : fallback;
}

void putBigEndian(QByteArray &out, quint64 v) {
    out.resize(8);
    for (int i = 7; i >= 0; --i) {
        out[i] = char(v & 0xFF);
        v >>= 8;
    }
}

// A day number as microseconds since 2000-01-01; before 1899 the fraction counts forward.
qint64 timestampMicros(double value) {
    double whole = std::trunc(value);
    qint64 micros = std::llround(std::fabs(value - whole) * double(kMicrosPerDay));
    if (micros >= kMicrosPerDay) {
        micros = 0;
        whole += value >= 0 ? 1 : -1;
    }
    return (qint64(whole) - kPostgresEpochDay) * kMicrosPerDay + micros;
}

// The server's message of a failed result, with its SQLSTATE and the detail on the next line.
void takeError(const PGresult *res, QString &sqlState, QString &error, DriverError &names) {
    sqlState = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    error = QStringLiteral("%1 (SQLSTATE %2)")
                .arg(QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)), sqlState);
    if (const char *detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)) {
        error += u'\n' + QString::fromUtf8(detail);
    }
    const auto field = [res](int code) { return QString::fromUtf8(PQresultErrorField(res, code)); };
    names.schema = field(PG_DIAG_SCHEMA_NAME);
    names.table = field(PG_DIAG_TABLE_NAME);
    names.column = field(PG_DIAG_COLUMN_NAME);
    names.constraint = field(PG_DIAG_CONSTRAINT_NAME);
}

bool isLostState(const QString &sqlState) {
    return sqlState.startsWith(u"08") || sqlState == u"57P01" || sqlState == u"57P02" ||
           sqlState == u"57P03";
}

} // namespace

// One statement ready to send: the text with numbered markers and its bound values.
struct PostgresConnection::Command {
    QByteArray text;
    std::vector<unsigned> types;
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    std::vector<int> formats;
    int resultFormat = 1;
};

struct PostgresConnection::Outcome {
    qint64 changed = 0;
    bool returnedRows = false;
    bool textNeeded = false; // rows came in binary with a type only text can carry
    QString sqlState;        // of the first error; empty when none
    DriverError names;       // what the first error concerns, as the server names it
    QString error;
    bool cancelled = false; // interrupt() reached the exchange
};

namespace {
[[maybe_unused]] const bool registered = (PostgresConnection::registerDriver(), true);
} // namespace

void PostgresConnection::registerDriver() {
    DriverRegistry::add(QStringLiteral("POSTGRESQL"), [](const QStringList &params) {
        return std::unique_ptr<DriverConnection>(open(params));
    });
}

PostgresConnection::PostgresConnection(void *pgconn, bool attached, const QStringList &params)
    : link_(std::make_unique<PostgresLink>(
          static_cast<PGconn *>(pgconn), !attached,
          std::chrono::milliseconds(
              std::llround(1000 * secondsValue(params, QStringLiteral("SERVER TIMEOUT"),
                                               kDefaultServerTimeoutSeconds)))))
    , attached_(attached)
    , params_(params)
    , translator_(std::make_unique<PostgresNativeTranslator>())
    , lockTimeoutSeconds_(
          secondsParam(params, QStringLiteral("LOCK TIMEOUT"), kDefaultLockTimeoutSeconds)) {}

std::unique_ptr<PostgresConnection> PostgresConnection::open(const QStringList &params) {
    QString target = connectionParam(params, QStringLiteral("CONNECTION STRING")).trimmed();
    if (target.isEmpty()) {
        target = connectionParam(params, QStringLiteral("SERVER NAME")).trimmed();
    }
    const QString user = connectionParam(params, QStringLiteral("USER NAME"));
    const QString password = connectionParam(params, QStringLiteral("PASSWORD"));
    // Keywords before dbname are defaults the connection string may override; those after it
    // are the installation's and win. Credentials are keywords of their own, so nothing in
    // them can add a parameter.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    const auto add = [&](const char *key, const QString &value) {
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    if (!std::getenv("PGCONNECT_TIMEOUT")) {
        add("connect_timeout",
            QString::number(secondsParam(params, QStringLiteral("CONNECT TIMEOUT"),
                                         kDefaultConnectTimeoutSeconds)));
    }
    add("fallback_application_name", QStringLiteral("zelta"));
    if (!target.isEmpty()) {
        add("dbname", target);
    }
    if (!user.isEmpty()) {
        add("user", user);
    }
    if (!password.isEmpty()) {
        add("password", password);
    }
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char *> keyPointers;
    std::vector<const char *> valuePointers;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyPointers.push_back(keys[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keyPointers.data(), valuePointers.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString detail = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                                    : QStringLiteral("sem memória");
        PQfinish(conn);
        throw DatabaseError(withoutSecret(
            QStringLiteral("Não foi possível conectar ao servidor PostgreSQL: %1").arg(detail),
            password));
    }
    // The server's notices (a schema that already exists...) are not errors, and a library
    // does not write to its host's stderr.
    PQsetNoticeProcessor(
        conn, [](void *, const char *) {}, nullptr);
    std::unique_ptr<PostgresConnection> connection(new PostgresConnection(conn, false, params));
    connection->setUp();
    return connection;
}

std::unique_ptr<PostgresConnection> PostgresConnection::attach(void *pgconn,
                                                               const QStringList &params) {
    if (!pgconn) {
        throw DatabaseError(QStringLiteral("A conexão PostgreSQL informada é nula."));
    }
    if (PQstatus(static_cast<PGconn *>(pgconn)) != CONNECTION_OK) {
        throw DatabaseError(
            QStringLiteral("A conexão PostgreSQL informada não está aberta: %1")
                .arg(QString::fromUtf8(PQerrorMessage(static_cast<PGconn *>(pgconn))).trimmed()));
    }
    std::unique_ptr<PostgresConnection> connection(new PostgresConnection(pgconn, true, params));
    connection->setUp();
    return connection;
}

namespace {
PostgresConnection::Setup connectionSetup = nullptr;
} // namespace

void PostgresConnection::setConnectionSetup(Setup setup) {
    connectionSetup = setup;
}

void PostgresConnection::setUp() {
    if (!attached_) { // else the host's session settings stay as the host made them
        perStatement_ = commitMode() == CommitMode::PerStatement;
        const QByteArray lockTimeout =
            QStringLiteral("SET lock_timeout = '%1s'").arg(lockTimeoutSeconds_).toUtf8();
        runControl({lockTimeout.constData(), "SET DateStyle = ISO"}, QString());
    }
    if (connectionSetup) {
        connectionSetup(*this);
    }
}

PostgresConnection::~PostgresConnection() {
    if (!attached_ && lost_.isEmpty() && inTransaction()) {
        try {
            runControl({"ROLLBACK"}, QString());
        } catch (...) {
            // The connection closes either way, which also ends the transaction.
        }
    }
}

void *PostgresConnection::handle() const {
    return link_->conn();
}

std::vector<PostgresConnection::TextRow> PostgresConnection::nativeRows(const QString &sql,
                                                                        const Params &params) {
    PostgresNativeTranslator native;
    ResultSet result;
    run(sql, params, &result, CommitMode::Transaction, native);
    std::vector<TextRow> rows;
    const RowStore &store = result.rows;
    for (int r = 0; r < store.rowCount(); ++r) {
        TextRow &row = rows.emplace_back();
        for (int c = 0; c < store.columnCount(); ++c) {
            const Cell cell = store.cell(r, c);
            switch (cell.kind) {
            case CellKind::Null:
                row.emplace_back();
                break;
            case CellKind::Integer:
                row.emplace_back(QString::number(cell.integer));
                break;
            case CellKind::Real:
                row.emplace_back(QString::number(cell.real, 'g', 17));
                break;
            case CellKind::Text:
            case CellKind::Blob:
                row.emplace_back(QString::fromUtf8(cell.text, qsizetype(cell.size)));
                break;
            }
        }
    }
    return rows;
}

void PostgresConnection::runScript(const QString &script) {
    checkUsable();
    const QString head = script.trimmed().left(80);
    const bool savepoint =
        link_->conn() && PQtransactionStatus(link_->conn()) == PQTRANS_INTRANS && !attached_;
    if (savepoint) {
        runControl({"SAVEPOINT zdb_script"}, head);
    }
    Outcome o;
    {
        const auto running = runningStatement();
        try {
            link_->beginExchange(false);
            if (!PQsendQuery(link_->conn(), script.toUtf8().constData())) {
                link_->lose(link_->errorText());
            }
            link_->flush();
            while (PGresult *res = link_->next()) {
                const ResultGuard guard{res};
                if (PQresultStatus(res) == PGRES_FATAL_ERROR && o.error.isEmpty()) {
                    takeError(res, o.sqlState, o.error, o.names);
                }
            }
            if (PQstatus(link_->conn()) == CONNECTION_BAD) {
                link_->lose(link_->errorText());
            }
            link_->endExchange();
        } catch (const LinkLost &e) {
            failLost(e, head);
        }
        o.cancelled = wasCancelled();
    }
    if (!o.error.isEmpty()) {
        if (savepoint && lost_.isEmpty()) {
            try {
                runControl({"ROLLBACK TO SAVEPOINT zdb_script", "RELEASE SAVEPOINT zdb_script"},
                           head);
            } catch (const DatabaseError &) {
                // The script's own error is the one to report.
            }
        }
        followServerState();
        failServer(o, head);
    }
    if (savepoint) {
        runControl({"RELEASE SAVEPOINT zdb_script"}, head);
    }
    followServerState();
}

void PostgresConnection::setTranslator(std::unique_ptr<StatementTranslator> translator) {
    translator_ = translator ? std::move(translator) : std::make_unique<PostgresNativeTranslator>();
    textResults_.clear();
}

void PostgresConnection::checkUsable() const {
    if (!lost_.isEmpty()) {
        throw DatabaseError(lost_);
    }
}

void PostgresConnection::failLost(const LinkLost &e, const QString &statement) {
    lost_ = lostConnectionMessage(e.message());
    explicit_ = false;
    dirty_ = false;
    throw DatabaseError(lost_, statement);
}

void PostgresConnection::failServer(const Outcome &o, const QString &statement) {
    const QString &sqlState = o.sqlState;
    const QString &text = o.error;
    if (isLostState(sqlState) || (link_->conn() && PQstatus(link_->conn()) == CONNECTION_BAD)) {
        try {
            link_->lose(text);
        } catch (const LinkLost &e) {
            failLost(e, statement);
        }
    }
    if (sqlState == u"57014" && o.cancelled) {
        throw DatabaseError(cancelledMessage(), statement, kCancelledCode);
    }
    if (sqlState == u"55P03") {
        throw DatabaseError(lockWaitMessage(lockTimeoutSeconds_, text), statement);
    }
    DriverError error = o.names;
    error.message = text;
    error.sqlState = sqlState;
    throw DatabaseError(translator_->errorMessage(statement, error), statement);
}

PostgresConnection::Running PostgresConnection::runningStatement() {
    std::lock_guard lock(activeMutex_);
    active_ = true;
    cancelled_ = false;
    return Running{this};
}

PostgresConnection::Running::~Running() {
    std::lock_guard lock(self->activeMutex_);
    self->active_ = false;
}

bool PostgresConnection::wasCancelled() {
    std::lock_guard lock(activeMutex_);
    return cancelled_;
}

void PostgresConnection::interrupt() {
    std::lock_guard lock(activeMutex_);
    if (active_) {
        cancelled_ = true;
        link_->cancel();
    }
}

QTimeZone PostgresConnection::sessionZone() {
    const char *name = PQparameterStatus(link_->conn(), "TimeZone");
    const QByteArray current = name ? QByteArray(name) : QByteArray("UTC");
    if (current != zoneName_) {
        zoneName_ = current;
        zone_ = QTimeZone(current);
    }
    return zone_;
}

// What the server says of the transaction after each exchange decides the flags, so a BEGIN
// or END the program wrote itself is followed too.
void PostgresConnection::followServerState() {
    if (attached_ || !link_->conn()) {
        return;
    }
    const PGTransactionStatusType status = PQtransactionStatus(link_->conn());
    if (status == PQTRANS_IDLE) {
        explicit_ = false;
        dirty_ = false;
    } else if (!explicit_ && (status == PQTRANS_INTRANS || status == PQTRANS_INERROR)) {
        dirty_ = true;
    }
}

void PostgresConnection::startTransaction() {
    checkUsable();
    if (attached_) {
        throw DatabaseError(QStringLiteral("As transações desta conexão PostgreSQL são do programa "
                                           "que a entregou; ele as abre e as encerra."));
    }
    if (inTransaction()) {
        throw DatabaseError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    }
    runControl({"BEGIN"}, QStringLiteral("BEGIN"));
    explicit_ = true;
}

void PostgresConnection::commit() {
    checkUsable();
    if (attached_) {
        startTransaction(); // refused with the reason
    }
    if (inTransaction()) {
        endTransaction(true, QStringLiteral("COMMIT"));
    }
}

void PostgresConnection::rollback() {
    checkUsable();
    if (attached_) {
        startTransaction();
    }
    if (inTransaction()) {
        endTransaction(false, QStringLiteral("ROLLBACK"));
    }
}

bool PostgresConnection::inTransaction() const {
    return !attached_ && (explicit_ || dirty_);
}

void PostgresConnection::endTransaction(bool commit, const QString &statement) {
    // Whatever the outcome, the server has ended the transaction (a failed COMMIT rolls back).
    struct Reset {
        PostgresConnection *self;
        ~Reset() {
            self->explicit_ = false;
            self->dirty_ = false;
        }
    } reset{this};
    runControl({commit ? "COMMIT" : "ROLLBACK"}, statement);
}

void PostgresConnection::runControl(std::initializer_list<const char *> commands,
                                    const QString &original) {
    checkUsable();
    const Translation none;
    for (const char *command : commands) {
        Command c;
        c.text = command;
        const Outcome o = exchange(c, nullptr, none, false, false);
        if (!o.error.isEmpty()) {
            failServer(o, original.isEmpty() ? QString::fromLatin1(command) : original);
        }
    }
}

qint64 PostgresConnection::execute(const QString &sql, const Params &params, ResultSet *result,
                                   CommitMode mode) {
    return run(sql, params, result, mode, *translator_);
}

qint64 PostgresConnection::run(const QString &sql, const Params &params, ResultSet *result,
                               CommitMode mode, StatementTranslator &translator) {
    checkUsable();
    if (!attached_ && !result) {
        if (const std::optional<bool> end = transactionEndOf(sql)) {
            if (inTransaction()) {
                endTransaction(*end, sql);
            }
            return 0;
        }
    }
    const Translation t = translateToRun(translator, sql, params, result != nullptr);
    if (!attached_ && t.commitsFirst && dirty_ && !explicit_) {
        endTransaction(true, sql); // DDL commits what a change left pending, as on Oracle
    }
    const bool begin = !attached_ && !explicit_ && !dirty_ && !perStatement_ &&
                       mode == CommitMode::Transaction && t.changesData;
    // The steps of an atomic translation take effect together: inside a savepoint when a
    // transaction is open, else inside a transaction of their own.
    const bool several = t.statements.size() > 1;
    const bool serverIdle = link_->conn() && PQtransactionStatus(link_->conn()) == PQTRANS_IDLE;
    const bool ownTransaction = several && t.atomic && serverIdle && !begin;
    const bool atomicSavepoint = several && t.atomic && !serverIdle;
    if (ownTransaction) {
        runControl({"BEGIN"}, sql);
    } else if (atomicSavepoint) {
        runControl({"SAVEPOINT zdb_atomic"}, sql);
    }
    qint64 changed = 0;
    try {
        for (qsizetype i = 0; i < t.statements.size(); ++i) {
            const bool last = i + 1 == t.statements.size();
            changed +=
                runOne(t.statements[i], sql, params, t, last ? result : nullptr, begin && i == 0);
        }
    } catch (...) {
        if (lost_.isEmpty()) {
            try {
                if (ownTransaction) {
                    runControl({"ROLLBACK"}, sql);
                } else if (atomicSavepoint) {
                    runControl({"ROLLBACK TO SAVEPOINT zdb_atomic", "RELEASE SAVEPOINT zdb_atomic"},
                               sql);
                }
            } catch (...) {
                // The statement's own error is the one to report.
            }
            followServerState();
        }
        throw;
    }
    if (ownTransaction) {
        runControl({"COMMIT"}, sql);
    } else if (atomicSavepoint) {
        runControl({"RELEASE SAVEPOINT zdb_atomic"}, sql);
    }
    followServerState();
    return changed;
}

PostgresConnection::Command PostgresConnection::bound(const NumberedStatement &ns,
                                                      const Params &params, const Translation &t,
                                                      const QString &original) {
    Command c;
    c.text = ns.text.toUtf8();
    const auto count = size_t(ns.names.size());
    c.types.assign(count, 0);
    c.values.resize(count);
    c.nulls.assign(count, false);
    c.formats.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const QString &name = ns.names[qsizetype(i)];
        const Param *p = params.find(name);
        if (!p || !p->hasValue()) {
            throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'.").arg(name),
                                original);
        }
        const bool null = p->isNull();
        switch (p->dataType()) {
        case FieldType::Integer:
        case FieldType::Boolean:
            c.types[i] = kInt8Oid;
            c.formats[i] = 1;
            if (!null) {
                putBigEndian(c.values[i], quint64(p->asInteger()));
            }
            break;
        case FieldType::Float:
            c.types[i] = kFloat8Oid;
            c.formats[i] = 1;
            if (!null) {
                const double v = t.floatBind ? t.floatBind(p->asFloat()) : p->asFloat();
                putBigEndian(c.values[i], std::bit_cast<quint64>(v));
            }
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            c.types[i] = kTimestampOid;
            c.formats[i] = 1;
            if (!null) {
                putBigEndian(c.values[i], quint64(timestampMicros(p->asDateTime())));
            }
            break;
        default: {
            // Text leaves its type to the server, which infers it from where it stands.
            const QString value = null ? QString() : p->asString();
            c.values[i] = value.toUtf8();
            if (value.isEmpty() && t.emptyTextBindsNull) {
                c.nulls[i] = true;
            }
            break;
        }
        }
        c.nulls[i] = c.nulls[i] || null;
    }
    return c;
}

qint64 PostgresConnection::runOne(const QString &statement, const QString &original,
                                  const Params &params, const Translation &t, ResultSet *result,
                                  bool begin) {
    const NumberedStatement ns = numberedMarkers(statement);
    Command c = bound(ns, params, t, original);
    const auto count = size_t(ns.names.size());
    const QString formatKey = statement;
    // Rows of a statement that changes data cannot be read a second time: text from the start.
    const bool asText = result && (!t.onlyReads || textResults_.value(formatKey, false));
    c.resultFormat = asText ? 0 : 1;

    const bool serverIdle = link_->conn() && PQtransactionStatus(link_->conn()) == PQTRANS_IDLE;
    // A savepoint command of the caller's own is not wrapped: releasing the wrapper would
    // release the caller's savepoint with it.
    const auto ownSavepoint = [&statement] {
        const QString head = statement.trimmed().left(9).toUpper();
        return head.startsWith(u"SAVEPOINT") || head.startsWith(u"RELEASE") ||
               head.startsWith(u"ROLLBACK");
    };
    const bool savepoint = !begin && link_->conn() &&
                           PQtransactionStatus(link_->conn()) == PQTRANS_INTRANS && !ownSavepoint();
    // A query that only reads, outside a transaction and without parameters (COPY takes
    // none), streams through a binary COPY: lighter on the client than a result per row.
    std::optional<Outcome> copied;
    if (result && !asText && t.onlyReads && count == 0 && serverIdle && !begin) {
        copied = copyRows(c, *result, t);
        if (!copied) {
            textResults_.insert(formatKey, true);
            c.resultFormat = 0;
        }
    }
    Outcome o = copied ? *copied : exchange(c, result, t, begin, savepoint);
    if (o.textNeeded && o.error.isEmpty()) {
        if (textResults_.size() >= kMaxRememberedTexts) {
            textResults_.clear();
        }
        textResults_.insert(formatKey, true);
        if (t.onlyReads) { // read again, as text, so no column arrives in a format not read
            return runOne(statement, original, params, t, result, false);
        }
    }
    if (!o.error.isEmpty()) {
        if (lost_.isEmpty() && link_->conn()) {
            try {
                if (savepoint) {
                    runControl(
                        {"ROLLBACK TO SAVEPOINT zdb_statement", "RELEASE SAVEPOINT zdb_statement"},
                        original);
                } else if (begin) {
                    runControl({"ROLLBACK"}, original);
                }
            } catch (const DatabaseError &) {
                // The statement's own error is the one to report.
            }
        }
        failServer(o, original);
    }
    if (result && !o.returnedRows) {
        throw DatabaseError(QStringLiteral("O comando não retorna registros."), original);
    }
    return o.changed;
}

std::optional<PostgresConnection::Outcome>
PostgresConnection::copyRows(const Command &statement, ResultSet &result, const Translation &t) {
    PGconn *conn = link_->conn();
    PGresult *description = nullptr;
    const auto clearDescription = qScopeGuard([&] { PQclear(description); });
    Outcome o;
    const auto running = runningStatement();
    try {
        link_->beginExchange();
        if (!PQsendPrepare(conn, "", statement.text.constData(), 0, nullptr) ||
            !PQsendDescribePrepared(conn, "") || !PQpipelineSync(conn)) {
            link_->lose(link_->errorText());
        }
        link_->flush();
        bool described = true;
        for (int command = 0; command < 2; ++command) {
            while (PGresult *res = link_->next()) {
                if (PQresultStatus(res) != PGRES_COMMAND_OK) {
                    described = false;
                }
                if (command == 1 && !description) {
                    description = res;
                } else {
                    PQclear(res);
                }
            }
        }
        link_->finishPipeline();
        if (!described || !description || !PostgresResultReader::readsBinary(description)) {
            return std::nullopt;
        }

        QByteArray query = statement.text;
        while (!query.isEmpty() && (query.endsWith(';') || std::isspace(uchar(query.back())))) {
            query.chop(1);
        }
        const QByteArray copy = "COPY (\n" + query + "\n) TO STDOUT (FORMAT binary)";
        link_->beginExchange(false);
        if (!PQsendQuery(conn, copy.constData())) {
            link_->lose(link_->errorText());
        }
        link_->flush();
        const char *style = PQparameterStatus(conn, "DateStyle");
        PostgresResultReader reader(result, sessionZone(), style && qstrncmp(style, "ISO", 3) == 0);
        reader.describe(description, t, true);
        o.returnedRows = true;
        bool stopped = false;
        while (PGresult *res = link_->next()) {
            const ResultGuard guard{res};
            if (PQstatus(conn) == CONNECTION_BAD) {
                link_->lose(QString::fromUtf8(PQresultErrorMessage(res)).trimmed());
            }
            if (PQresultStatus(res) == PGRES_COPY_OUT) {
                char *buffer = nullptr;
                int length = 0;
                bool more = true;
                while ((length = link_->copyData(&buffer)) > 0) {
                    const auto freeBuffer = qScopeGuard([&] { PQfreemem(buffer); });
                    if (stopped || !more) {
                        continue; // the rest is read and dropped
                    }
                    const int before = result.rows.rowCount();
                    more = reader.appendCopied(buffer, size_t(length));
                    if (result.rows.rowCount() > before && result.onRow && !result.onRow()) {
                        stopped = true;
                    }
                }
            } else if (PQresultStatus(res) == PGRES_FATAL_ERROR && o.error.isEmpty()) {
                takeError(res, o.sqlState, o.error, o.names);
            }
        }
        if (PQstatus(conn) == CONNECTION_BAD) {
            link_->lose(link_->errorText());
        }
        link_->endExchange();
    } catch (const LinkLost &e) {
        failLost(e, QString::fromUtf8(statement.text));
    }
    if (o.sqlState == u"42601" && result.rows.rowCount() == 0) {
        return std::nullopt; // a query COPY cannot wrap: the ordinary run takes it
    }
    result.settleColumnTypes();
    o.cancelled = wasCancelled();
    return o;
}

PostgresConnection::Outcome PostgresConnection::exchange(const Command &statement,
                                                         ResultSet *result, const Translation &t,
                                                         bool begin, bool savepoint) {
    Outcome o;
    PGconn *conn = link_->conn();
    const auto running = runningStatement();
    try {
        link_->beginExchange();
        enum class Role { Control, Statement };
        std::vector<Role> sent;
        const auto sendControl = [&](const char *text) {
            if (!PQsendQueryParams(conn, text, 0, nullptr, nullptr, nullptr, nullptr, 1)) {
                link_->lose(link_->errorText());
            }
            sent.push_back(Role::Control);
        };
        if (begin) {
            sendControl("BEGIN");
        }
        if (savepoint) {
            sendControl("SAVEPOINT zdb_statement");
        }
        {
            const auto n = statement.values.size();
            std::vector<const char *> values(n);
            std::vector<int> lengths(n);
            for (size_t i = 0; i < n; ++i) {
                values[i] = statement.nulls[i] ? nullptr : statement.values[i].constData();
                lengths[i] = int(statement.values[i].size());
            }
            if (!PQsendQueryParams(conn, statement.text.constData(), int(n),
                                   n ? statement.types.data() : nullptr, values.data(),
                                   lengths.data(), n ? statement.formats.data() : nullptr,
                                   statement.resultFormat)) {
                link_->lose(link_->errorText());
            }
            sent.push_back(Role::Statement);
        }
        if (savepoint) {
            sendControl("RELEASE SAVEPOINT zdb_statement");
        }
        if (!PQpipelineSync(conn)) {
            link_->lose(link_->errorText());
        }
        link_->flush();

        std::optional<PostgresResultReader> reader;
        bool stopped = false;
        for (const Role role : sent) {
            if (role == Role::Statement) {
                PQsetSingleRowMode(conn);
            }
            for (;;) {
                PGresult *res = link_->next();
                if (PQstatus(conn) == CONNECTION_BAD) {
                    const QString text =
                        res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed()
                            : link_->errorText();
                    PQclear(res);
                    link_->lose(text.isEmpty() ? link_->errorText() : text);
                }
                if (!res) {
                    break;
                }
                const ResultGuard guard{res};
                switch (PQresultStatus(res)) {
                case PGRES_SINGLE_TUPLE:
                case PGRES_TUPLES_OK:
                    if (role != Role::Statement) {
                        break;
                    }
                    o.returnedRows = true;
                    if (!result) {
                        break;
                    }
                    if (!reader) {
                        const char *style = PQparameterStatus(conn, "DateStyle");
                        reader.emplace(*result, sessionZone(),
                                       style && qstrncmp(style, "ISO", 3) == 0);
                        reader->describe(res, t);
                        o.textNeeded =
                            statement.resultFormat == 1 && !PostgresResultReader::readsBinary(res);
                        stopped = o.textNeeded && t.onlyReads; // read again as text
                    }
                    if (PQresultStatus(res) == PGRES_SINGLE_TUPLE && !stopped) {
                        reader->append(res, 0);
                        if (result->onRow && !result->onRow()) {
                            stopped = true; // the rest is read and dropped
                        }
                    }
                    break;
                case PGRES_COMMAND_OK:
                    if (role == Role::Statement) {
                        o.changed = std::atoll(PQcmdTuples(res));
                    }
                    break;
                case PGRES_FATAL_ERROR:
                    if (o.error.isEmpty()) {
                        takeError(res, o.sqlState, o.error, o.names);
                    }
                    break;
                case PGRES_EMPTY_QUERY:
                case PGRES_PIPELINE_ABORTED:
                    break;
                default:
                    if (o.error.isEmpty()) {
                        o.error = QStringLiteral("O driver PostgreSQL não executa este comando "
                                                 "(resultado %1).")
                                      .arg(QString::fromLatin1(PQresStatus(PQresultStatus(res))));
                    }
                    break;
                }
            }
        }
        link_->finishPipeline();
    } catch (const LinkLost &e) {
        failLost(e, QString::fromUtf8(statement.text));
    }
    if (result && o.returnedRows && !o.textNeeded) {
        result->settleColumnTypes();
    }
    o.cancelled = wasCancelled();
    return o;
}

} // namespace zdb
