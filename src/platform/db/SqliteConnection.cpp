// The SQLite driver: opening the file, running translated statements, fetching rows.
#include "platform/db/SqliteConnection.h"

#include "platform/core/SystemError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverMessages.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqliteExtensions.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace zdb {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A lock another connection holds longer than this is reported, not waited for.
constexpr int kLockWaitMs = 5000;

// Short, growing sleeps: a writer that waits polls often enough to take the file between
// another writer's transactions, instead of sleeping through them.
int waitForLock(void *, int attempt) {
    const int sleepMs = attempt < 8 ? 1 << (attempt / 2) : 10; // 1, 1, 2, 2, 4, 4, 8, 8, 10...
    const int waitedMs = attempt < 8 ? attempt * 4 : 32 + (attempt - 8) * 10; // at most
    if (waitedMs >= kLockWaitMs) {
        return 0;
    }
    sqlite3_sleep(sleepMs);
    return 1;
}

// Errors of the file itself rather than of the statement, worded for the user; the text
// SQLite gives stays after it.
std::optional<QString> fileErrorMessage(sqlite3 *db) {
    const QString own = QString::fromUtf8(sqlite3_errmsg(db));
    switch (sqlite3_errcode(db)) {
    case SQLITE_INTERRUPT:
        return cancelledMessage();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return lockWaitMessage(kLockWaitMs / 1000, own);
    case SQLITE_READONLY:
        return QStringLiteral("ORA-16000: o banco de dados está aberto só para leitura: o arquivo "
                              "ou a sua pasta não permite gravação a este usuário, ou a conexão "
                              "pediu OPEN MODE=READ ONLY; nada foi gravado (%1)")
            .arg(own);
    default:
        return std::nullopt;
    }
}

// Why a database file could not be opened or read, in the user's words; SQLite's text (and
// the system's reason, where the system refused) stays after it.
QString openProblem(const QString &path, sqlite3 *db, int rc) {
    const QString own = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo \"%1\" não é um banco de dados (%2).").arg(path, own);
    case SQLITE_CORRUPT:
        return QStringLiteral("O banco de dados \"%1\" está danificado (%2).").arg(path, own);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fileErrorMessage(db).value_or(own);
    default:
        break;
    }
    const int errnum = db ? sqlite3_system_errno(db) : 0;
    return QStringLiteral("O banco de dados \"%1\" não pôde ser aberto: %2 (%3).")
        .arg(path, errnum != 0 ? zelta::systemErrorReason(errnum) : QStringLiteral("erro do banco"),
             own);
}

[[noreturn]] void fail(sqlite3 *db, const QString &statement) {
    throw DatabaseError(fileErrorMessage(db).value_or(QString::fromUtf8(sqlite3_errmsg(db))),
                        statement, sqlite3_extended_errcode(db));
}

// A plain ROLLBACK statement: the one way out of a transaction SQLite lost.
bool isPlainRollback(const QString &sql) {
    QString s = sql.simplified().toUpper();
    while (s.endsWith(u';')) {
        s.chop(1);
        s = s.trimmed();
    }
    return s == u"ROLLBACK" || s == u"ROLLBACK WORK";
}

// True when only blanks, semicolons and comments are left: the statement just prepared is
// the last one of its text.
bool onlyTrivia(const char *p, const char *end) {
    while (p < end) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == ';') {
            ++p;
        } else if (c == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n') {
                ++p;
            }
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) {
                ++p;
            }
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

FieldType fieldTypeOf(OracleType type) {
    switch (type) {
    case OracleType::Number:
        return FieldType::Float;
    case OracleType::Date:
        return FieldType::DateTime;
    case OracleType::Text:
        break;
    }
    return FieldType::String;
}

void bindParams(sqlite3_stmt *stmt, const Params &params, const Translation &t,
                const QString &original) {
    const bool emptyTextIsNull = t.emptyTextBindsNull;
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int k = 1; k <= count; ++k) {
        const char *raw = sqlite3_bind_parameter_name(stmt, k);
        if (!raw) {
            throw DatabaseError(QStringLiteral("Parâmetros sem nome (\"?\") não são aceitos; "
                                               "use :nome."),
                                original);
        }
        const QString name = QString::fromUtf8(raw + 1); // without ':', '@', '$' or '?'
        const Param *p = params.find(name);
        if (!p || !p->hasValue()) {
            throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'.").arg(name),
                                original);
        }
        int rc = SQLITE_OK;
        if (p->isNull()) {
            rc = sqlite3_bind_null(stmt, k);
        } else {
            switch (p->dataType()) {
            case FieldType::Integer:
            case FieldType::Boolean:
                rc = sqlite3_bind_int64(stmt, k, p->asInteger());
                break;
            case FieldType::Float:
                rc = sqlite3_bind_double(stmt, k,
                                         t.floatBind ? t.floatBind(p->asFloat()) : p->asFloat());
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                rc = sqlite3_bind_double(stmt, k, p->asFloat());
                break;
            default: {
                const QByteArray text = p->asString().toUtf8();
                if (text.isEmpty() && emptyTextIsNull) {
                    rc = sqlite3_bind_null(stmt, k);
                } else {
                    rc = sqlite3_bind_text(stmt, k, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
                }
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            fail(sqlite3_db_handle(stmt), original);
        }
    }
}

void describeColumns(sqlite3_stmt *stmt, const Translation &t, ResultSet &result) {
    const int ncols = sqlite3_column_count(stmt);
    result.columns.assign(static_cast<size_t>(ncols), ColumnInfo{});
    for (int c = 0; c < ncols; ++c) {
        const auto at = static_cast<size_t>(c);
        const ResultColumn hint = at < t.columns.size() ? t.columns[at] : ResultColumn{};
        ColumnInfo &col = result.columns[at];
        col.name = hint.name ? *hint.name : QString::fromUtf8(sqlite3_column_name(stmt, c));
        col.type = hint.type
                       ? fieldTypeOf(*hint.type)
                       : SqliteConnection::fieldTypeOfDeclared(sqlite3_column_decltype(stmt, c));
    }
    result.rows.reset(ncols);
}

// The hot loop of every report: one slot per value, texts copied into the arena.
int fetchRows(sqlite3_stmt *stmt, ResultSet &result) {
    RowStore &rows = result.rows;
    const int ncols = rows.columnCount();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const RowSlots row = rows.appendRow();
        for (int c = 0; c < ncols; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row.kinds[c] = CellKind::Integer;
                row.values[c] = RowStore::bitsOf(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row.kinds[c] = CellKind::Real;
                row.values[c] = RowStore::bitsOf(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, c));
                row.kinds[c] = CellKind::Text;
                row.values[c] = RowStore::bitsOf(rows.storeBytes(text, size));
                break;
            }
            case SQLITE_BLOB: {
                const auto *blob = static_cast<const char *>(sqlite3_column_blob(stmt, c));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, c));
                row.kinds[c] = CellKind::Blob;
                row.values[c] = RowStore::bitsOf(rows.storeBytes(blob, size));
                break;
            }
            default:
                row.kinds[c] = CellKind::Null;
                row.values[c] = 0;
                break;
            }
        }
        if (result.onRow && !result.onRow()) {
            return SQLITE_DONE;
        }
    }
    return rc;
}

// The statements of an atomic translation inside a savepoint: released when all ran, rolled
// back to when one fails, so a failing block leaves nothing half done.
class AtomicSteps {
public:
    AtomicSteps(sqlite3 *db, bool on, const QString &statement)
        : db_(on ? db : nullptr) {
        if (db_ &&
            sqlite3_exec(db_, "SAVEPOINT zdb_atomic", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(db_, statement);
        }
    }
    ~AtomicSteps() {
        if (db_) {
            sqlite3_exec(db_, "ROLLBACK TO zdb_atomic", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE zdb_atomic", nullptr, nullptr, nullptr);
        }
    }
    AtomicSteps(const AtomicSteps &) = delete;
    AtomicSteps &operator=(const AtomicSteps &) = delete;
    void done(const QString &statement) {
        if (db_ &&
            sqlite3_exec(db_, "RELEASE zdb_atomic", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(db_, statement);
        }
        db_ = nullptr;
    }

private:
    sqlite3 *db_;
};

} // namespace

SqliteConnection::SqliteConnection(sqlite3 *db, const QStringList &params)
    : db_(db)
    , params_(params)
    , translator_(std::make_unique<PassThroughTranslator>()) {}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QStringList &params) {
    const QString path = connectionParam(params, QStringLiteral("DATABASE")).trimmed();
    if (path.isEmpty()) {
        throw DatabaseError(QStringLiteral("O parâmetro DATABASE (caminho do arquivo) não foi "
                                           "informado para o driver SQLITE."));
    }
    const bool readOnly = connectionParam(params, QStringLiteral("OPEN MODE"))
                              .trimmed()
                              .compare(u"READ ONLY", Qt::CaseInsensitive) == 0;
    const bool create = !readOnly && connectionParam(params, QStringLiteral("CREATE DATABASE"))
                                             .trimmed()
                                             .compare(u"YES", Qt::CaseInsensitive) == 0;
    const bool inMemory = path == u":memory:";
    if (!create && !inMemory && !QFileInfo::exists(path)) {
        throw DatabaseError(
            QStringLiteral("Arquivo de banco de dados não encontrado: \"%1\".").arg(path),
            QString(), SQLITE_CANTOPEN);
    }
    // One thread at a time uses a connection (the UI thread), so SQLite's own locking around
    // every call, which costs a tenth of a large fetch, is left out.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (create || inMemory ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = openProblem(path, db, rc);
        sqlite3_close(db);
        throw DatabaseError(why, QString(), rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, waitForLock, nullptr); // the host and the plug-in may share the file
    // SQLite reads the file at the first statement: read the schema now, so that a file that is
    // no database, or one this user may not read, is named as such.
    const int probe =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        const QString why = openProblem(path, db, sqlite3_extended_errcode(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_close(db);
        throw DatabaseError(why, QString(), code);
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db, params));
    SqliteExtensions::runAll(*connection);
    return connection;
}

namespace {
[[maybe_unused]] const bool registered = (SqliteConnection::registerDriver(), true);
} // namespace

void SqliteConnection::registerDriver() {
    DriverRegistry::add(QStringLiteral("SQLITE"), [](const QStringList &params) {
        return std::unique_ptr<DriverConnection>(open(params));
    });
}

SqliteConnection::~SqliteConnection() {
    for (auto it = closeHooks_.rbegin(); it != closeHooks_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // Nothing can be reported from here; the file still has to close.
        }
    }
    sqlite3_close_v2(db_);
}

void SqliteConnection::interrupt() {
    sqlite3_interrupt(db_);
}

void SqliteConnection::setTranslator(std::unique_ptr<StatementTranslator> translator) {
    translator_ = translator ? std::move(translator) : std::make_unique<PassThroughTranslator>();
}

void SqliteConnection::addCloseHook(std::function<void()> hook) {
    closeHooks_.push_back(std::move(hook));
}

void SqliteConnection::run(const char *command, const QString &statement) {
    if (sqlite3_exec(db_, command, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(statement);
    }
}

const char *SqliteConnection::beginCommand() const {
    // A writer takes the file's write lock at BEGIN, where a busy wait is possible; a reader
    // that later upgrades is refused at once when another writer waits for it.
    return sqlite3_db_readonly(db_, "main") == 1 ? "BEGIN" : "BEGIN IMMEDIATE";
}

void SqliteConnection::startTransaction() {
    if (!lostTransaction_.isEmpty()) {
        throw DatabaseError(lostTransaction_);
    }
    if (inTransaction()) {
        throw DatabaseError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    }
    run(beginCommand(), QStringLiteral("BEGIN"));
    implicitTransaction_ = false;
}

void SqliteConnection::commit() {
    if (!lostTransaction_.isEmpty()) {
        throw DatabaseError(lostTransaction_, QStringLiteral("COMMIT"));
    }
    if (inTransaction()) {
        run("COMMIT", QStringLiteral("COMMIT"));
    }
}

void SqliteConnection::rollback() {
    lostTransaction_.clear();
    if (sqlite3_get_autocommit(db_) == 0) {
        run("ROLLBACK", QStringLiteral("ROLLBACK"));
    }
}

bool SqliteConnection::inTransaction() const {
    return !lostTransaction_.isEmpty() || sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::fail(const QString &statement) const {
    if (fileErrorMessage(db_)) {
        zdb::fail(db_, statement); // a cancel or a lock: not the dialect's wording
    }
    DriverError error;
    error.message = QString::fromUtf8(sqlite3_errmsg(db_));
    error.code = sqlite3_extended_errcode(db_);
    const QString message = translator_->errorMessage(statement, error);
    throw DatabaseError(message, statement, sqlite3_extended_errcode(db_));
}

qint64 SqliteConnection::execute(const QString &sql, const Params &params, ResultSet *result,
                                 CommitMode mode) {
    if (!lostTransaction_.isEmpty()) {
        if (isPlainRollback(sql)) {
            rollback();
            return 0;
        }
        throw DatabaseError(lostTransaction_, sql);
    }
    const Translation t = translateToRun(*translator_, sql, params, result != nullptr);
    // DDL ends the open transaction first, as Oracle's implicit commit does; on Oracle's terms
    // the first change opens one that stays until COMMIT or ROLLBACK.
    // A transaction opened by the program (startTransaction, or BEGIN of its own) is left to it.
    if (!inTransaction()) {
        implicitTransaction_ = false;
    }
    if (t.commitsFirst && implicitTransaction_) {
        run("COMMIT", sql);
        implicitTransaction_ = false;
    }
    const bool held = inTransaction();
    // A change outside a transaction runs in one of its own, begun as a writer's (see
    // beginCommand): committed with the statement, or kept open on Oracle's terms.
    const bool opens = t.changesData && !held;
    if (opens) {
        run(beginCommand(), sql);
        implicitTransaction_ = mode == CommitMode::Transaction;
    }
    qint64 changed = 0;
    try {
        changed = runTranslation(t, sql, params, result);
        if (opens && mode == CommitMode::PerStatement) {
            run("COMMIT", sql);
        }
    } catch (const DatabaseError &e) {
        if (held && sqlite3_get_autocommit(db_) != 0) {
            // SQLite ended the whole transaction (an interrupted write, a full disk).
            implicitTransaction_ = false;
            lostTransaction_ = e.message() + QStringLiteral("\nORA-02091: transaction rolled back");
            throw DatabaseError(lostTransaction_, sql, e.nativeCode());
        }
        if (opens && sqlite3_get_autocommit(db_) == 0) {
            // The transaction held only this statement: it ends with it, holding no lock.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            implicitTransaction_ = false;
        }
        throw;
    }
    return changed;
}

qint64 SqliteConnection::runTranslation(const Translation &t, const QString &sql,
                                        const Params &params, ResultSet *result) {
    qint64 changed = 0;
    bool fetched = false;
    AtomicSteps atomic(db_, t.atomic, sql);
    for (qsizetype i = 0; i < t.statements.size(); ++i) {
        const QByteArray utf8 = t.statements[i].toUtf8();
        const bool lastText = i + 1 == t.statements.size();
        const char *p = utf8.constData();
        const char *end = p + utf8.size();
        while (p < end) {
            sqlite3_stmt *raw = nullptr;
            const char *tail = nullptr;
            if (sqlite3_prepare_v2(db_, p, int(end - p), &raw, &tail) != SQLITE_OK) {
                fail(sql);
            }
            Statement stmt(raw);
            p = tail;
            if (!raw) {
                continue; // blanks or a comment
            }
            bindParams(raw, params, t, sql);
            const bool last = lastText && onlyTrivia(p, end);
            const qint64 before = sqlite3_total_changes64(db_);
            int rc;
            if (last && result) {
                if (sqlite3_column_count(raw) == 0) {
                    throw DatabaseError(QStringLiteral("O comando não retorna registros."), sql);
                }
                describeColumns(raw, t, *result);
                rc = fetchRows(raw, *result);
                result->settleColumnTypes();
                fetched = true;
            } else {
                while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
                }
            }
            if (rc != SQLITE_DONE) {
                fail(sql);
            }
            if (sqlite3_total_changes64(db_) != before) {
                changed += sqlite3_changes64(db_);
            }
        }
    }
    if (result && !fetched) {
        throw DatabaseError(QStringLiteral("O comando não retorna registros."), sql);
    }
    atomic.done(sql);
    return changed;
}

FieldType SqliteConnection::fieldTypeOfDeclared(const char *declared) {
    if (!declared) {
        return FieldType::Unknown;
    }
    const QByteArray d = QByteArray(declared).trimmed().toUpper();
    auto has = [&](const char *word) { return d.contains(word); };
    if (has("CLOB") || d.startsWith("LONG")) {
        return FieldType::Memo;
    }
    if (has("CHAR") || has("TEXT")) {
        return FieldType::String;
    }
    if (has("BLOB") || has("RAW")) {
        return FieldType::Blob;
    }
    if (has("DATE") || has("TIME")) {
        return FieldType::DateTime;
    }
    if (has("BOOL")) {
        return FieldType::Boolean;
    }
    if (has("INT")) {
        return FieldType::Integer;
    }
    if (has("NUMBER") || has("NUMERIC") || has("DEC") || has("REAL") || has("FLOA") ||
        has("DOUB")) {
        return FieldType::Float;
    }
    return FieldType::Unknown;
}

} // namespace zdb
