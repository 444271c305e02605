// A proxy model that shows chosen source columns under captions of its own.
#include "platform/grid/views/ColumnsModel.h"

namespace zgrid {

ColumnsModel::ColumnsModel(QVector<GridColumn> columns, QObject *parent)
    : QAbstractProxyModel(parent)
    , columns_(std::move(columns))
    , sourceColumn_(columns_.size(), -1) {}

void ColumnsModel::setSourceModel(QAbstractItemModel *source) {
    beginResetModel();
    if (QAbstractItemModel *old = sourceModel()) {
        disconnect(old, nullptr, this, nullptr);
    }
    QAbstractProxyModel::setSourceModel(source);
    if (source != nullptr) {
        // Any change of the source's shape maps the columns again.
        auto reset = [this] {
            beginResetModel();
            mapColumns();
            endResetModel();
        };
        connect(source, &QAbstractItemModel::modelReset, this, reset);
        connect(source, &QAbstractItemModel::layoutChanged, this, reset);
        connect(source, &QAbstractItemModel::rowsInserted, this, reset);
        connect(source, &QAbstractItemModel::rowsRemoved, this, reset);
        connect(source, &QAbstractItemModel::columnsInserted, this, reset);
        connect(source, &QAbstractItemModel::columnsRemoved, this, reset);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    if (!columns_.isEmpty()) {
                        emit dataChanged(index(from.row(), 0),
                                         index(to.row(), int(columns_.size()) - 1));
                    }
                });
    }
    mapColumns();
    endResetModel();
}

void ColumnsModel::mapColumns() {
    const QAbstractItemModel *source = sourceModel();
    const int sourceColumns = source != nullptr ? source->columnCount() : 0;
    for (int i = 0; i < columns_.size(); ++i) {
        sourceColumn_[i] = -1;
        for (int c = 0; c < sourceColumns; ++c) {
            const QString header = source->headerData(c, Qt::Horizontal).toString();
            if (header.compare(columns_.at(i).sourceName, Qt::CaseInsensitive) == 0) {
                sourceColumn_[i] = c;
                break;
            }
        }
    }
}

QModelIndex ColumnsModel::index(int row, int column, const QModelIndex &parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex ColumnsModel::parent(const QModelIndex &) const {
    return {};
}

int ColumnsModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() || sourceModel() == nullptr) {
        return 0;
    }
    return sourceModel()->rowCount();
}

int ColumnsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QModelIndex ColumnsModel::mapToSource(const QModelIndex &proxyIndex) const {
    if (!proxyIndex.isValid() || sourceModel() == nullptr) {
        return {};
    }
    const int column = sourceColumn_.value(proxyIndex.column(), -1);
    return column < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), column);
}

QModelIndex ColumnsModel::mapFromSource(const QModelIndex &sourceIndex) const {
    if (!sourceIndex.isValid()) {
        return {};
    }
    const int column = int(sourceColumn_.indexOf(sourceIndex.column()));
    return column < 0 ? QModelIndex() : index(sourceIndex.row(), column);
}

QVariant ColumnsModel::data(const QModelIndex &index, int role) const {
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? sourceModel()->data(source, role) : QVariant();
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size()) {
        return columns_.at(section).caption;
    }
    return QAbstractProxyModel::headerData(section, orientation, role);
}

} // namespace zgrid
