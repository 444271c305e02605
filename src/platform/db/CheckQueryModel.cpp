// Check-box columns over the query model: ticks become cached edits of the fetched rows.
#include "platform/db/CheckQueryModel.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace zdb {

CheckQueryModel::CheckQueryModel(Query *query, QObject *parent)
    : QueryModel(query, parent) {}

void CheckQueryModel::setCheckColumn(int column, const QString &checked, const QString &unchecked) {
    checks_.insert(column, Values{checked, unchecked});
    if (column < columnCount()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
}

QVariant CheckQueryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !isCheckColumn(index.column())) {
        return QueryModel::data(index, role);
    }
    if (index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Field &field = query()->field(index.column());
    switch (role) {
    case Qt::CheckStateRole:
        return field.asStringAt(index.row()) == checks_.value(index.column()).checked
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::DisplayRole:
        return {}; // the box alone
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QueryModel::data(index, role);
    }
}

bool CheckQueryModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || !isCheckColumn(index.column())) {
        return false;
    }
    Query *q = query();
    if (!q || !q->active() || !q->cachedUpdates() || index.row() >= rowCount()) {
        return false;
    }
    const Values &v = checks_[index.column()];
    const bool on = value.toInt() == Qt::Checked;
    try {
        q->moveTo(index.row());
        q->edit();
        q->field(index.column()).setAsString(on ? v.checked : v.unchecked);
        q->post(); // emits rowPosted, which refreshes the row
    } catch (const DatabaseError &) {
        // An item view cannot take an exception; Qt's contract is the false return.
        q->cancel();
        return false;
    }
    return true;
}

Qt::ItemFlags CheckQueryModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QueryModel::flags(index);
    if (index.isValid() && isCheckColumn(index.column())) {
        f |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    }
    return f;
}

} // namespace zdb
