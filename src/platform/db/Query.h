// The query component: SQL as lines, named parameters, a statement run on the connection
// component its alias names (which logs in by itself when closed), and the rows fetched whole
// into compact storage, with fields, navigation, bookmarks and cached edits.
//
//   Query q;
//   q.setAliasName("Data_Base");
//   q.sql().add("select NOME from ZELTA_FIS.EMPRESA where CODIGO_EMPRESA = :empresa");
//   q.paramByName("EMPRESA").setAsFloat(1);
//   q.open();
//   for (q.first(); !q.eof(); q.next()) use(q.fieldByName("nome").asString());
#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Export.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/QueryCursor.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlLines.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zdb {

class Database;

// A remembered row; valid while the query stays open (it is not carried over a reopen).
struct Bookmark {
    int row = -1;           // 0-based
    quint64 generation = 0; // which opening of the query it belongs to; 0 = none
};

class ZDB_EXPORT Query : public QObject, public DataSet {
    Q_OBJECT
public:
    using State = QueryState;
    using Handler = std::function<void(Query &sender)>;

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // The alias of the connection component (Database::aliasName) the query runs on.
    const QString &aliasName() const { return alias_; }
    void setAliasName(const QString &alias); // closes the query
    Database *database() const; // what the query runs on now (see setDatabase), or nullptr
    // Runs on `db` itself, whatever its alias, so that a program may keep connections of its
    // own beside the alias registry; nullptr goes back to the alias. Closes the query. The
    // component must outlive the query or be taken back first.
    void setDatabase(Database *db);

    // Any change of the lines closes the query and re-reads its parameters.
    SqlLines &sql() { return sql_; }
    const SqlLines &sql() const { return sql_; }
    QString sqlText() const { return sql_.text(); }

    // Parameters of the current SQL; values of names kept across SQL changes.
    Params &params();
    Param &paramByName(const QString &name) { return params().byName(name); }

    // Runs the SQL and fetches every row; then the after-open handler runs. Open on an open
    // query does nothing. Throws DatabaseError (statement() = the SQL text).
    void open();
    // Runs the SQL as a command (closing the query first); rowsAffected() tells the result.
    void execSql();
    void close() override;
    bool active() const { return cursor_.state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    State state() const { return cursor_.state; }
    qint64 rowsAffected() const { return rowsAffected_; }
    void setAfterOpen(Handler handler) { afterOpen_ = std::move(handler); }

    // Fields exist while the query is open; each opening makes them anew.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field &field(int index);
    Field *findField(const QString &name); // ignoring case; nullptr when absent
    Field &fieldByName(const QString &name);
    QStringList fieldNames() const;

    // Navigation. After open the first row is current and bof() is true; next() on the last
    // row sets eof(); prior() on the first sets bof(). An edit being made is posted first.
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int currentRow() const { return cursor_.row; } // 0-based, -1 when inactive or empty
    void moveTo(int row);                          // 0 <= row < recordCount()
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &b) const;
    void gotoBookmark(const Bookmark &b);

    // Cached updates: edit() and post() change the fetched row only; nothing is written back.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    void edit();
    void post();
    void cancel();

signals:
    void aboutToReset(); // rows and fields are about to change (open, close)
    void reset();        // they have changed
    void currentRowChanged(int row);
    void rowPosted(int row); // a cached edit changed this row

private:
    friend class Field;
    friend class Database;

    void sqlChanged();
    void checkActive() const;
    void setRow(int row);
    void postIfEditing();
    Database &connectionComponent();
    void buildFields();
    void dropFromDatabase();

    QString alias_;
    Database *given_ = nullptr; // setDatabase's component; the alias is not read while set
    SqlLines sql_;
    Params params_;
    bool paramsDirty_ = false;
    QPointer<Database> database_; // while open: the component that lists this query
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_; // upper-case name -> index
    QueryCursor cursor_; // the rows, the current row and the edit row, which the fields use
    bool bof_ = true;
    bool eof_ = true;
    bool cachedUpdates_ = false;
    quint64 generation_ = 0; // counts openings, for bookmarks
    qint64 rowsAffected_ = 0;
    Handler afterOpen_;
};

} // namespace zdb
