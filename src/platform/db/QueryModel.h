// A read-only table model over a query, for item views: one row per fetched row, one column
// per field. DisplayRole gives the field's display text, EditRole its typed value (so a sort
// proxy orders numbers and dates as such), headers the display names. The model follows the
// query: opening, closing and cached edits reach the views. It never moves the query's cursor.
#pragma once

#include "platform/db/Export.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zdb {

class Query;

class ZDB_EXPORT QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return query_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QPointer<Query> query_;
};

} // namespace zdb
