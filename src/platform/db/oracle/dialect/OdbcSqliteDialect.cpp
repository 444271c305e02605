// The installer asks the extension for its routine list first: that is the check that the
// functions are there, whoever loaded the extension (our LoadExt, the DSN's own, a host that
// hands over its connection).
#include "platform/db/oracle/dialect/OdbcSqliteDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/OdbcDialects.h"
#include "platform/db/oracle/dialect/OdbcNativeQuery.h"
#include "platform/db/oracle/dialect/SqliteOdbcTranslator.h"
#include "platform/db/oracle/runtime/HostModules.h"
#include "platform/db/oracle/runtime/HostRoutineList.h"

#include <QRegularExpression>

#include <filesystem>

namespace zdb::oracle {

namespace {

constexpr const char *kExtensionFile = "libzelta_oracle.so";

QString searchedDirectories() {
    QStringList dirs;
    for (const std::string &dir : HostModules::searchPath()) {
        dirs << QString::fromStdString(dir);
    }
    return dirs.join(QStringLiteral(", "));
}

// Parameters the extension has no use for, and that must not travel: the password, and
// connection strings that may hold one.
bool isPrivate(const QString &name) {
    return name.compare(u"PASSWORD", Qt::CaseInsensitive) == 0 ||
           name.compare(u"CONNECTION STRING", Qt::CaseInsensitive) == 0;
}

// SQL DIALECT=SQLITE: the statements go as written.
bool wantsSqliteSql(const QStringList &params) {
    return zdb::connectionParam(params, QStringLiteral("SQL DIALECT"))
               .trimmed()
               .compare(u"SQLITE", Qt::CaseInsensitive) == 0;
}

} // namespace

std::string sqliteExtensionPath() {
    for (const std::string &dir : HostModules::searchPath()) {
        const std::filesystem::path path = std::filesystem::path(dir) / kExtensionFile;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return path.string();
        }
    }
    return {};
}

void installOdbcSqliteDialect(zdb::OdbcConnection &connection) {
    const QStringList &params = connection.parameters();
    if (wantsSqliteSql(params)) {
        return; // SQLite's own SQL, as on the embedded driver
    }
    const QueryCatalog::Query query = odbcNativeQuery(connection.handle());
    std::string routines;
    try {
        const auto rows = query("SELECT ora_host_routines()", {});
        routines = rows.empty() || rows.front().empty() ? std::string()
                                                        : rows.front().front().value_or("");
    } catch (const std::exception &) {
        throw zdb::DatabaseError(
            QStringLiteral("A conexão ODBC é com um banco SQLite sem as funções do dialeto "
                           "Oracle: a extensão %1 não foi carregada pelo driver (atributo "
                           "LoadExt; procurada em: %2). A conexão foi recusada.")
                .arg(QString::fromLatin1(kExtensionFile), searchedDirectories()));
    }
    try {
        for (const QString &line : params) {
            const qsizetype eq = line.indexOf(u'=');
            const QString name = line.left(eq).trimmed();
            if (eq <= 0 || isPrivate(name)) {
                continue;
            }
            query("SELECT ora_session_set(?, ?)",
                  {name.toStdString(), line.mid(eq + 1).toStdString()});
        }
        connection.setTranslator(
            std::make_unique<SqliteOdbcTranslator>(query, HostRoutineList::read(routines)));
    } catch (const std::exception &e) {
        throw zdb::DatabaseError(
            QStringLiteral("Não foi possível preparar o dialeto Oracle na conexão ODBC: %1")
                .arg(QString::fromUtf8(e.what())));
    }
}

void registerOdbcSqliteDialect() {
    zdb::OdbcDialects::add(QStringLiteral("SQLITE"), installOdbcSqliteDialect);
    zdb::OdbcDialects::addConnectionAttributes(
        QStringLiteral("SQLITE"), [](const QString &connectionString, const QStringList &params) {
            // The caller's own choice stands: SQLite's own SQL, or a LoadExt of its own.
            static const QRegularExpression loadExt(QStringLiteral("(^|;)\\s*LoadExt\\s*="),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (wantsSqliteSql(params) || loadExt.match(connectionString).hasMatch()) {
                return QString();
            }
            const std::string path = sqliteExtensionPath();
            // A path the connection string cannot carry is left out; the installer then refuses.
            if (path.empty() || path.find_first_of(";{}") != std::string::npos) {
                return QString();
            }
            return QStringLiteral("LoadExt=") + QString::fromStdString(path);
        });
}

namespace {
[[maybe_unused]] const bool registered = (registerOdbcSqliteDialect(), true);
} // namespace

} // namespace zdb::oracle
