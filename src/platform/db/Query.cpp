// The query component: running the SQL, keeping the rows, fields, cursor and cached edits.
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"

namespace zdb {

// Runs SQL through a connection component, keeps the fetched rows in cursor_, and moves and edits
// within them. open() fills cursor_, builds one Field per column over it and registers the query
// with the database; close() undoes all three. A new SQL text, alias or database closes the query
// first, so fetched rows never outlive the settings they came from. Navigation posts a pending
// edit before moving, so the edit row always belongs to the current row.
Query::Query(QObject *parent)
    : QObject(parent)
    , sql_([this] { sqlChanged(); }) {}

Query::~Query() {
    close();
}

void Query::setAliasName(const QString &alias) {
    close();
    alias_ = alias;
}

Database *Query::database() const {
    return given_ != nullptr ? given_ : Database::findByAlias(alias_);
}

void Query::setDatabase(Database *db) {
    close();
    given_ = db;
}

// Only marks the names as stale. The text is parsed on the next params() call, so SQL built from
// several lines in a row is parsed once.
void Query::sqlChanged() {
    close();
    paramsDirty_ = true;
}

Params &Query::params() {
    if (paramsDirty_) {
        params_.assignNames(parseParamNames(sql_.text()));
        paramsDirty_ = false;
    }
    return params_;
}

Database &Query::connectionComponent() {
    Database *db = database();
    if (!db) {
        throw DatabaseError(
            alias_.isEmpty()
                ? QStringLiteral("A consulta não indica o banco de dados (alias).")
                : QStringLiteral("O banco de dados \"%1\" não foi encontrado.").arg(alias_));
    }
    if (!db->connected()) {
        db->open(); // logs in by itself with its own parameters
    }
    return *db;
}

void Query::open() {
    if (active()) {
        return;
    }
    const QString text = sql_.text();
    if (text.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("A consulta não tem comando SQL."));
    }
    Database &db = connectionComponent();
    // The rows go into a local result first: if execute() throws, the query is still inactive, no
    // signal has been sent and no field exists.
    ResultSet fresh;
    db.driver().execute(text, params(), &fresh, db.commitMode());

    emit aboutToReset();
    cursor_.result = std::move(fresh);
    buildFields();
    cursor_.state = State::Browse;
    // The first opening gets 1, so a default Bookmark, with generation 0, matches no opening, and
    // one taken before a reopen no longer matches.
    ++generation_;
    // With three rows the cursor starts at 0 with eof_ false; with none it is -1 and both bof_ and
    // eof_ are true, so a loop on !eof() runs zero times.
    cursor_.row = cursor_.result.rows.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = cursor_.row < 0;
    rowsAffected_ = 0;
    database_ = &db;
    db.addDataset(this);
    emit reset();
    emit currentRowChanged(cursor_.row);
    // Called last, so the handler finds the fields built and the first row current.
    if (afterOpen_) {
        afterOpen_(*this);
    }
}

void Query::execSql() {
    close();
    const QString text = sql_.text();
    if (text.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("A consulta não tem comando SQL."));
    }
    Database &db = connectionComponent();
    rowsAffected_ = db.driver().execute(text, params(), nullptr, db.commitMode());
}

// A pending edit is discarded here, not posted. Field pointers and references handed out earlier
// dangle afterwards, because the fields are destroyed.
void Query::close() {
    if (!active()) {
        return;
    }
    emit aboutToReset();
    cursor_.state = State::Inactive;
    cursor_.editRow.clear();
    fields_.clear();
    fieldIndex_.clear();
    cursor_.result = ResultSet{};
    cursor_.row = -1;
    bof_ = true;
    eof_ = true;
    dropFromDatabase();
    emit reset();
}

void Query::dropFromDatabase() {
    // The QPointer turns null once the component is destroyed, so a query that outlives it skips
    // the call.
    if (database_) {
        database_->removeDataset(this);
    }
    database_ = nullptr;
}

void Query::buildFields() {
    fields_.clear();
    fieldIndex_.clear();
    for (size_t i = 0; i < cursor_.result.columns.size(); ++i) {
        const ColumnInfo &col = cursor_.result.columns[i];
        // Two columns of one name (a join) stay reachable: the second becomes NAME_1.
        QString name = col.name;
        // Each candidate is checked against the names already taken: columns ID, ID, ID become ID,
        // ID_1, ID_2, and a real ID_1 arriving after ID, ID becomes ID_1_1.
        for (int n = 1; fieldIndex_.contains(name.toUpper()); ++n) {
            name = col.name + u'_' + QString::number(n);
        }
        fieldIndex_.insert(name.toUpper(), static_cast<int>(i));
        fields_.push_back(
            std::unique_ptr<Field>(new Field(*this, cursor_, static_cast<int>(i), name, col.type)));
    }
}

Field &Query::field(int index) {
    if (index < 0 || index >= fieldCount()) {
        throw DatabaseError(QStringLiteral("Índice de campo fora dos limites (%1).").arg(index));
    }
    return *fields_[static_cast<size_t>(index)];
}

Field *Query::findField(const QString &name) {
    const auto it = fieldIndex_.constFind(name.toUpper());
    return it == fieldIndex_.cend() ? nullptr : fields_[static_cast<size_t>(*it)].get();
}

Field &Query::fieldByName(const QString &name) {
    if (Field *f = findField(name)) {
        return *f;
    }
    throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

QStringList Query::fieldNames() const {
    QStringList names;
    for (const auto &f : fields_) {
        names << f->fieldName();
    }
    return names;
}

void Query::checkActive() const {
    if (!active()) {
        throw DatabaseError(QStringLiteral("A consulta está fechada."));
    }
}

int Query::recordCount() const {
    return active() ? cursor_.result.rows.rowCount() : 0;
}

// Signals only a real change of row. open() and close() set the row directly instead, as the rows
// themselves change there.
void Query::setRow(int row) {
    if (row == cursor_.row) {
        return;
    }
    cursor_.row = row;
    emit currentRowChanged(cursor_.row);
}

void Query::postIfEditing() {
    if (cursor_.state == State::Edit) {
        post();
    }
}

void Query::first() {
    checkActive();
    postIfEditing();
    setRow(isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = isEmpty();
}

void Query::last() {
    checkActive();
    postIfEditing();
    // On an empty result this gives -1, the value the row already has, so nothing is signalled.
    setRow(recordCount() - 1);
    eof_ = true;
    bof_ = isEmpty();
}

void Query::next() {
    checkActive();
    postIfEditing();
    if (cursor_.row + 1 < recordCount()) {
        setRow(cursor_.row + 1);
        bof_ = false;
        eof_ = false;
    } else {
        // The row stays on the last record. With two rows, the first next() goes to row 1 with
        // eof_ false, and the second leaves row 1 current and sets eof_.
        eof_ = true;
    }
}

void Query::prior() {
    checkActive();
    postIfEditing();
    if (cursor_.row > 0) {
        setRow(cursor_.row - 1);
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::moveTo(int row) {
    checkActive();
    // Checked before posting, so a bad row number leaves a pending edit untouched.
    if (row < 0 || row >= recordCount()) {
        throw DatabaseError(QStringLiteral("Linha %1 fora do resultado.").arg(row));
    }
    postIfEditing();
    setRow(row);
    bof_ = false;
    eof_ = false;
}

Bookmark Query::bookmark() const {
    return active() && cursor_.row >= 0 ? Bookmark{cursor_.row, generation_} : Bookmark{};
}

bool Query::bookmarkValid(const Bookmark &b) const {
    return active() && b.generation == generation_ && b.row >= 0 && b.row < recordCount();
}

void Query::gotoBookmark(const Bookmark &b) {
    if (!bookmarkValid(b)) {
        throw DatabaseError(QStringLiteral("Marcador inválido para esta consulta."));
    }
    moveTo(b.row);
}

void Query::edit() {
    checkActive();
    if (cursor_.state == State::Edit) {
        return;
    }
    if (!cachedUpdates_) {
        throw DatabaseError(
            QStringLiteral("Não é possível alterar um conjunto de dados somente leitura."));
    }
    if (cursor_.row < 0) {
        throw DatabaseError(QStringLiteral("Não é possível editar um conjunto de dados vazio."));
    }
    // Copies the row cell by cell in field order; post() relies on that order to write each cell
    // back to its column.
    cursor_.editRow.clear();
    for (int c = 0; c < fieldCount(); ++c) {
        cursor_.editRow.push_back(cursor_.result.rows.cell(cursor_.row, c));
    }
    cursor_.state = State::Edit;
}

void Query::post() {
    if (cursor_.state != State::Edit) {
        return;
    }
    for (int c = 0; c < fieldCount(); ++c) {
        cursor_.result.rows.setCell(cursor_.row, c, cursor_.editRow[static_cast<size_t>(c)]);
    }
    cursor_.editRow.clear();
    // Back in Browse before the signal, so a slot that navigates does not post again.
    cursor_.state = State::Browse;
    emit rowPosted(cursor_.row);
}

void Query::cancel() {
    if (cursor_.state != State::Edit) {
        return;
    }
    // The stored row was not touched during the edit, so dropping the copy is enough to restore
    // the old values.
    cursor_.editRow.clear();
    cursor_.state = State::Browse;
}

} // namespace zdb
