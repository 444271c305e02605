// The connection component: an alias other components find it by, a driver and a parameter
// list for logging in by itself, or an attached connection handle of the host, which makes it
// usable at once (no log-in, no after-connect handler) and which it never closes. It keeps
// the queries open on it and closes them before it closes or lets go of its connection.
#pragma once

#include "platform/db/DriverConnection.h"
#include "platform/db/Export.h"
#include "platform/db/zelta_db.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace zdb {

class DataSet;

class ZDB_EXPORT Database : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Database &sender)>;

    explicit Database(QObject *parent = nullptr);
    ~Database() override; // closes, and leaves the alias registry

    // The alias queries name; unique among the live components, compared ignoring case.
    const QString &aliasName() const { return alias_; }
    void setAliasName(const QString &alias); // throws when another component holds it
    static Database *findByAlias(const QString &alias);

    const QString &driverName() const { return driver_; }
    void setDriverName(const QString &driver) { driver_ = driver; }
    // Kept for the settings it mirrors; this layer never shows a log-in dialog.
    bool loginPrompt() const { return loginPrompt_; }
    void setLoginPrompt(bool on) { loginPrompt_ = on; }
    const QString &sessionName() const { return session_; }
    void setSessionName(const QString &name) { session_ = name; }

    // NAME=VALUE lines, used when the component logs in by itself. Refused (DatabaseError)
    // while a handle is attached.
    const QStringList &params() const { return params_; }
    void setParams(const QStringList &lines);
    void setParamsText(const QString &text);       // lines ended by CR LF or LF
    QString paramsText() const;                    // every line followed by CR LF
    QString paramValue(const QString &name) const; // ignoring case; empty when absent
    void setParamValue(const QString &name, const QString &value);

    // The connection in use, the component's own or an attached one; nullptr when closed.
    zdb_connection *handle() const { return handle_; }
    // Attaches a host's open connection after closing whatever the component had; nullptr
    // lets go of an attached one (closing the queries on it, never the connection).
    void setHandle(zdb_connection *handle);
    bool isAttached() const { return handle_ && !ownsHandle_; }
    // Whether `handle` is a connection of this client that is open now (not null, not
    // closed, not some other pointer).
    static bool isOpenHandle(const zdb_connection *handle);

    // Logs in through the driver with the parameter list, then runs the after-connect handler;
    // when the handler fails, the new connection is closed again and the error propagates.
    void open();
    // Closes the queries open on the component, then its own connection, or lets go of an
    // attached one.
    void close();
    bool connected() const { return handle_ != nullptr; }
    void setConnected(bool on) { on ? open() : close(); }
    void closeDatasets();
    int datasetCount() const { return static_cast<int>(datasets_.size()); }
    DataSet *dataset(int index) const { return datasets_.at(index); }
    void setAfterConnect(Handler handler) { afterConnect_ = std::move(handler); }

    // The driver connection in use; throws when closed.
    DriverConnection &driver() const;

    // How the component's statements commit: SQLPASSTHRU MODE of its own parameter list when
    // it names one ("SHARED AUTOCOMMIT": each statement outside an explicit transaction;
    // anything else: Oracle's transactions). Else, on its own connection, the connection's
    // mode; on an attached handle, each statement outside a transaction the host holds
    // commits by itself and one inside joins it, so no lock outlives a statement of ours.
    CommitMode commitMode() const;

    // An explicit transaction on the connection (shared with whoever else uses the handle).
    // startTransaction throws when one is open already; commit and rollback with none open do
    // nothing. All throw when the component is closed.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const; // false when closed

private:
    friend class Query;
    void addDataset(DataSet *dataset);
    void removeDataset(DataSet *dataset);
    void handleClosing(); // the host disconnected the attached handle
    void checkParamsChangeable() const;

    QString alias_;
    QString driver_;
    QString session_{QStringLiteral("Default")};
    bool loginPrompt_ = false;
    QStringList params_;
    zdb_connection *handle_ = nullptr;
    bool ownsHandle_ = false;
    QList<DataSet *> datasets_; // open queries on this component
    Handler afterConnect_;
};

} // namespace zdb
