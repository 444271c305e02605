// The read-only item model over a query.
#include "platform/db/QueryModel.h"

#include "platform/db/Query.h"

namespace zdb {

namespace {

bool isNumberType(FieldType t) {
    return t == FieldType::Float || t == FieldType::Integer;
}

} // namespace

QueryModel::QueryModel(Query *query, QObject *parent)
    : QAbstractTableModel(parent)
    , query_(query) {
    if (!query) {
        return;
    }
    connect(query, &Query::aboutToReset, this, &QueryModel::beginResetModel);
    connect(query, &Query::reset, this, &QueryModel::endResetModel);
    connect(query, &Query::rowPosted, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

int QueryModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() || !query_ || !query_->active()) {
        return 0;
    }
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid() || !query_ || !query_->active()) {
        return 0;
    }
    return query_->fieldCount();
}

QVariant QueryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Field &field = query_->field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return field.displayTextAt(index.row());
    case Qt::EditRole:
        return field.valueAt(index.row());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter |
                   (isNumberType(field.dataType()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    if (section < 0 || section >= columnCount()) {
        return {};
    }
    return query_->field(section).displayName();
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace zdb
