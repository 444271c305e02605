// The SQLite driver: opening the file, running translated statements, fetching rows.
#include "platform/db/SqliteConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DriverRegistry.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqliteExtensions.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace zdb {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

[[noreturn]] void fail(sqlite3 *db, const QString &statement) {
    if (sqlite3_errcode(db) == SQLITE_INTERRUPT) {
        throw DatabaseError(QStringLiteral("ORA-01013: user requested cancel of current operation"),
                            statement, sqlite3_extended_errcode(db));
    }
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), statement,
                        sqlite3_extended_errcode(db));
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
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(
            QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2").arg(path, why),
            QString(), rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000); // the host and the plug-in may share the file
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db, params));
    SqliteExtensions::runAll(*connection);
    return connection;
}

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

void SqliteConnection::startTransaction() {
    if (inTransaction()) {
        throw DatabaseError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    }
    run("BEGIN", QStringLiteral("BEGIN"));
    implicitTransaction_ = false;
}

void SqliteConnection::commit() {
    if (inTransaction()) {
        run("COMMIT", QStringLiteral("COMMIT"));
    }
}

void SqliteConnection::rollback() {
    if (inTransaction()) {
        run("ROLLBACK", QStringLiteral("ROLLBACK"));
    }
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::fail(const QString &statement) const {
    if (sqlite3_errcode(db_) == SQLITE_INTERRUPT) {
        zdb::fail(db_, statement); // a cancel: ORA-01013, not the dialect's wording
    }
    const QString message = translator_->errorMessage(
        statement, QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
    throw DatabaseError(message, statement, sqlite3_extended_errcode(db_));
}

qint64 SqliteConnection::execute(const QString &sql, const Params &params, ResultSet *result,
                                 CommitMode mode) {
    Translation t;
    try {
        t = translator_->translate(sql, params);
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), sql, e.nativeCode());
    }
    if (t.statements.isEmpty() && result) {
        throw DatabaseError(QStringLiteral("O comando não retorna registros."), sql);
    }
    // DDL ends the open transaction first, as Oracle's implicit commit does; on Oracle's terms
    // the first change opens one that stays until COMMIT or ROLLBACK.
    // A transaction opened by the program (StartTransaction, or BEGIN of its own) is left to it.
    if (!inTransaction()) {
        implicitTransaction_ = false;
    }
    if (t.commitsFirst && implicitTransaction_) {
        run("COMMIT", sql);
        implicitTransaction_ = false;
    }
    if (t.changesData && mode == CommitMode::Transaction && !inTransaction()) {
        run("BEGIN", sql);
        implicitTransaction_ = true;
    }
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
