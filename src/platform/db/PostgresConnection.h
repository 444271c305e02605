// The PostgreSQL driver: one connection through libpq, opened by the library (a connection
// string or URI) or handed over by a host that holds its own PGconn. Statements are
// PostgreSQL's SQL with ':name' parameters, bound by number with their types; rows stream
// in binary single-row mode. Under Oracle's commit mode a change opens a transaction, and a
// statement that fails inside one undoes only itself (a savepoint sent with it).
#pragma once

#include "platform/db/DriverConnection.h"
#include "platform/db/Export.h"
#include "platform/db/StatementTranslator.h"

#include <QHash>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zdb {

class PostgresLink;
class LinkLost;
struct NumberedStatement;

class ZDB_EXPORT PostgresConnection final : public DriverConnection {
public:
    // CONNECTION STRING=... (else SERVER NAME) is a libpq connection string or URI; USER NAME
    // and PASSWORD go to libpq as keywords of their own. SERVER TIMEOUT (seconds, default
    // 120): a statement whose server sends nothing for that long ends, and the connection is
    // lost. LOCK TIMEOUT (seconds, default 5): the wait for a row another session holds.
    // CONNECT TIMEOUT (seconds, default 15, unless PGCONNECT_TIMEOUT is set). Throws
    // DatabaseError (never with the password).
    static std::unique_ptr<PostgresConnection> open(const QStringList &params);
    // Wraps a host's open PGconn: no session setting changes, no transaction of the host's
    // is ended, and the PGconn stays open when this object goes.
    static std::unique_ptr<PostgresConnection> attach(void *pgconn, const QStringList &params);
    // Registers the driver as "POSTGRESQL" (DriverRegistry).
    static void registerDriver();
    // Code run on every connection as it opens or is attached (a dialect installs its
    // translator there); one, registered by the dialect when the library loads.
    using Setup = void (*)(PostgresConnection &);
    static void setConnectionSetup(Setup setup);
    ~PostgresConnection() override; // rolls back what is pending, closes an owned PGconn

    QString driverName() const override { return QStringLiteral("POSTGRESQL"); }
    const QStringList &parameters() const override { return params_; }
    using DriverConnection::execute;
    qint64 execute(const QString &sql, const Params &params, ResultSet *result,
                   CommitMode mode) override;
    // On an attached connection the transactions are the host's: these are refused.
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void interrupt() override; // PQcancel of the running statement

    void *handle() const; // the PGconn; null once the connection is lost
    bool isAttached() const { return attached_; }
    StatementTranslator &translator() { return *translator_; }
    void setTranslator(std::unique_ptr<StatementTranslator> translator);
    // PostgreSQL's own SQL as written, whatever the translator (a dialect reading the server's
    // catalog from inside a translation): every value as text, NULL as none.
    using TextRow = std::vector<std::optional<QString>>;
    std::vector<TextRow> nativeRows(const QString &sql, const Params &params);
    // A script of PostgreSQL's own statements (functions with their bodies, DO blocks...), sent
    // whole in the simple query protocol, the only one that takes several statements at once.
    // Outside a transaction the server runs it as one; inside one, a failure undoes the script
    // alone, as a failed statement undoes itself. Throws DatabaseError with the first error.
    void runScript(const QString &script);

private:
    struct Command;
    struct Outcome;

    PostgresConnection(void *pgconn, bool attached, const QStringList &params);
    // The statement with its values bound by number, each with its type.
    static Command bound(const NumberedStatement &ns, const Params &params, const Translation &t,
                         const QString &original);
    void setUp();
    qint64 run(const QString &sql, const Params &params, ResultSet *result, CommitMode mode,
               StatementTranslator &translator);
    qint64 runOne(const QString &statement, const QString &original, const Params &params,
                  const Translation &t, ResultSet *result, bool begin);
    // Sends the commands (with BEGIN and a savepoint as asked) in one pipeline and reads
    // every result; rows of the statement go to `result`.
    Outcome exchange(const Command &statement, ResultSet *result, const Translation &t, bool begin,
                     bool savepoint);
    // Reads the rows of a query without parameters through COPY ... (FORMAT binary), after a
    // description of its columns; nothing when they need the text format (or the description
    // failed: the ordinary run then reports the error).
    std::optional<Outcome> copyRows(const Command &statement, ResultSet &result,
                                    const Translation &t);
    void runControl(std::initializer_list<const char *> commands, const QString &original);
    void endTransaction(bool commit, const QString &statement);
    void followServerState();
    void checkUsable() const;
    [[noreturn]] void failLost(const LinkLost &e, const QString &statement);
    [[noreturn]] void failServer(const Outcome &o, const QString &statement);
    QTimeZone sessionZone();
    // Marks a statement running, for interrupt(), until it goes.
    struct Running {
        PostgresConnection *self;
        ~Running();
    };
    [[nodiscard]] Running runningStatement();
    bool wasCancelled();

    std::unique_ptr<PostgresLink> link_;
    bool attached_;
    QStringList params_;
    std::unique_ptr<StatementTranslator> translator_;
    int lockTimeoutSeconds_ = 5;

    bool perStatement_ = false; // the connection's own mode: each statement commits
    bool explicit_ = false;     // startTransaction() opened the transaction
    bool dirty_ = false;        // a change is pending outside an explicit transaction
    QString lost_; // the error that lost the connection; every later call fails with it

    // Statements whose rows include a type without a binary decoder: read as text.
    QHash<QString, bool> textResults_;
    QByteArray zoneName_;
    QTimeZone zone_;

    std::mutex activeMutex_;
    bool active_ = false;    // a statement runs now
    bool cancelled_ = false; // interrupt() reached it
};

} // namespace zdb
