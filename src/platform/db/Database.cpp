// The connection component and the registry through which queries find it by alias.
#include "platform/db/Database.h"

#include "platform/db/ConnectionHandle.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"

#include <QHash>

#include <mutex>

namespace zdb {

namespace {

// Components by upper-case alias: how a query finds its connection by name.
struct AliasRegistry {
    std::mutex mutex;
    QHash<QString, Database *> byAlias;
};

AliasRegistry &aliases() {
    static AliasRegistry r;
    return r;
}

} // namespace

Database::Database(QObject *parent)
    : QObject(parent) {}

Database::~Database() {
    close();
    setAliasName(QString());
}

void Database::setAliasName(const QString &alias) {
    AliasRegistry &r = aliases();
    std::lock_guard lock(r.mutex);
    const QString key = alias.trimmed().toUpper();
    if (!key.isEmpty()) {
        Database *other = r.byAlias.value(key);
        if (other && other != this) {
            throw DatabaseError(
                QStringLiteral("Já existe uma conexão com o nome \"%1\".").arg(alias));
        }
    }
    const QString oldKey = alias_.trimmed().toUpper();
    if (!oldKey.isEmpty() && r.byAlias.value(oldKey) == this) {
        r.byAlias.remove(oldKey);
    }
    alias_ = alias;
    if (!key.isEmpty()) {
        r.byAlias.insert(key, this);
    }
}

Database *Database::findByAlias(const QString &alias) {
    const QString key = alias.trimmed().toUpper();
    if (key.isEmpty()) {
        return nullptr;
    }
    AliasRegistry &r = aliases();
    std::lock_guard lock(r.mutex);
    return r.byAlias.value(key);
}

void Database::checkParamsChangeable() const {
    if (isAttached()) {
        throw DatabaseError(QStringLiteral("A lista de parâmetros da conexão \"%1\" não pode ser "
                                           "alterada enquanto um handle estiver associado.")
                                .arg(alias_));
    }
}

void Database::setParams(const QStringList &lines) {
    checkParamsChangeable();
    params_ = lines;
}

void Database::setParamsText(const QString &text) {
    checkParamsChangeable();
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    params_ = lines;
}

QString Database::paramsText() const {
    QString out;
    for (const QString &line : params_) {
        out += line + QLatin1String("\r\n");
    }
    return out;
}

QString Database::paramValue(const QString &name) const {
    return connectionParam(params_, name);
}

void Database::setParamValue(const QString &name, const QString &value) {
    checkParamsChangeable();
    for (QString &line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            line = line.left(eq + 1) + value;
            return;
        }
    }
    params_ << name + u'=' + value;
}

bool Database::isOpenHandle(const zdb_connection *handle) {
    return handles::isLive(handle) && !handle->closePending;
}

void Database::setHandle(zdb_connection *handle) {
    if (handle && handle == handle_) {
        return;
    }
    if (handle && !handles::isLive(handle)) {
        throw DatabaseError(QStringLiteral("O handle de conexão informado é inválido ou já foi "
                                           "encerrado."));
    }
    close();
    if (!handle) {
        return;
    }
    handle_ = handle;
    ownsHandle_ = false;
    handles::addUser(handle, this, [this] { handleClosing(); });
}

void Database::handleClosing() {
    // The list of users is already taken from the handle; only forget it.
    closeDatasets();
    handle_ = nullptr;
    ownsHandle_ = false;
}

void Database::open() {
    if (handle_) {
        return;
    }
    auto driver = connectDriver(driver_, params_);
    handle_ = handles::create(std::move(driver));
    ownsHandle_ = true;
    if (!afterConnect_) {
        return;
    }
    try {
        afterConnect_(*this);
    } catch (...) {
        // A half set-up session (no role, no national settings) is not left behind.
        close();
        throw;
    }
}

void Database::close() {
    if (!handle_) {
        return;
    }
    closeDatasets();
    zdb_connection *h = handle_;
    const bool owned = ownsHandle_;
    handle_ = nullptr;
    ownsHandle_ = false;
    if (owned) {
        handles::destroy(h);
    } else {
        handles::removeUser(h, this);
    }
}

void Database::closeDatasets() {
    const QList<DataSet *> open = datasets_;
    for (DataSet *d : open) {
        d->close();
    }
}

DriverConnection &Database::driver() const {
    if (!handle_) {
        throw DatabaseError(QStringLiteral("A conexão \"%1\" está fechada.").arg(alias_));
    }
    return *handle_->driver;
}

CommitMode Database::commitMode() const {
    DriverConnection &connection = driver();
    // On the host's connection a statement of ours commits by itself, unless the host holds
    // a transaction: then it joins it and the host decides.
    return DriverConnection::commitModeOf(params_, ownsHandle_ ? connection.commitMode()
                                                               : CommitMode::PerStatement);
}

void Database::startTransaction() {
    driver().startTransaction();
}

void Database::commit() {
    driver().commit();
}

void Database::rollback() {
    driver().rollback();
}

bool Database::inTransaction() const {
    return handle_ && handle_->driver->inTransaction();
}

DataSet::~DataSet() = default;

void Database::addDataset(DataSet *dataset) {
    if (!datasets_.contains(dataset)) {
        datasets_.append(dataset);
    }
}

void Database::removeDataset(DataSet *dataset) {
    datasets_.removeAll(dataset);
}

} // namespace zdb
