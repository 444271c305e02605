// The query component: running the SQL, keeping the rows, fields, cursor and cached edits.
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"

namespace zdb {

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
    return Database::findByAlias(alias_);
}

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
    ResultSet fresh;
    db.driver().execute(text, params(), &fresh, db.commitMode());

    emit aboutToReset();
    result_ = std::move(fresh);
    buildFields();
    state_ = State::Browse;
    ++generation_;
    row_ = result_.rows.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = row_ < 0;
    rowsAffected_ = 0;
    database_ = &db;
    db.addDataset(this);
    emit reset();
    emit currentRowChanged(row_);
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

void Query::close() {
    if (!active()) {
        return;
    }
    emit aboutToReset();
    state_ = State::Inactive;
    editRow_.clear();
    fields_.clear();
    fieldIndex_.clear();
    result_ = ResultSet{};
    row_ = -1;
    bof_ = true;
    eof_ = true;
    dropFromDatabase();
    emit reset();
}

void Query::dropFromDatabase() {
    if (database_) {
        database_->removeDataset(this);
    }
    database_ = nullptr;
}

void Query::buildFields() {
    fields_.clear();
    fieldIndex_.clear();
    for (size_t i = 0; i < result_.columns.size(); ++i) {
        const ColumnInfo &col = result_.columns[i];
        // Two columns of one name (a join) stay reachable: the second becomes NAME_1.
        QString name = col.name;
        for (int n = 1; fieldIndex_.contains(name.toUpper()); ++n) {
            name = col.name + u'_' + QString::number(n);
        }
        fieldIndex_.insert(name.toUpper(), static_cast<int>(i));
        fields_.push_back(
            std::unique_ptr<Field>(new Field(*this, static_cast<int>(i), name, col.type)));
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
    return active() ? result_.rows.rowCount() : 0;
}

void Query::setRow(int row) {
    if (row == row_) {
        return;
    }
    row_ = row;
    emit currentRowChanged(row_);
}

void Query::postIfEditing() {
    if (state_ == State::Edit) {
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
    setRow(recordCount() - 1);
    eof_ = true;
    bof_ = isEmpty();
}

void Query::next() {
    checkActive();
    postIfEditing();
    if (row_ + 1 < recordCount()) {
        setRow(row_ + 1);
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    checkActive();
    postIfEditing();
    if (row_ > 0) {
        setRow(row_ - 1);
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::moveTo(int row) {
    checkActive();
    if (row < 0 || row >= recordCount()) {
        throw DatabaseError(QStringLiteral("Linha %1 fora do resultado.").arg(row));
    }
    postIfEditing();
    setRow(row);
    bof_ = false;
    eof_ = false;
}

Bookmark Query::bookmark() const {
    return active() && row_ >= 0 ? Bookmark{row_, generation_} : Bookmark{};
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
    if (state_ == State::Edit) {
        return;
    }
    if (!cachedUpdates_) {
        throw DatabaseError(
            QStringLiteral("Não é possível alterar um conjunto de dados somente leitura."));
    }
    if (row_ < 0) {
        throw DatabaseError(QStringLiteral("Não é possível editar um conjunto de dados vazio."));
    }
    editRow_.clear();
    for (int c = 0; c < fieldCount(); ++c) {
        editRow_.push_back(result_.rows.cell(row_, c));
    }
    state_ = State::Edit;
}

void Query::post() {
    if (state_ != State::Edit) {
        return;
    }
    for (int c = 0; c < fieldCount(); ++c) {
        result_.rows.setCell(row_, c, editRow_[static_cast<size_t>(c)]);
    }
    editRow_.clear();
    state_ = State::Browse;
    emit rowPosted(row_);
}

void Query::cancel() {
    if (state_ != State::Edit) {
        return;
    }
    editRow_.clear();
    state_ = State::Browse;
}

} // namespace zdb
