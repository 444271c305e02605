// The query model with check-box columns editable in the query's cache: ticking a cell moves
// the query to that row, edits the field to the checked or unchecked text and posts it to the
// fetched row (the query must have cached updates on). Nothing is written to the database.
#pragma once

#include "platform/db/Export.h"
#include "platform/db/QueryModel.h"

#include <QHash>
#include <QString>

namespace zdb {

class ZDB_EXPORT CheckQueryModel : public QueryModel {
    Q_OBJECT
public:
    explicit CheckQueryModel(Query *query, QObject *parent = nullptr);

    // Column `column` shows a check box: checked when the field's text equals `checked`.
    void setCheckColumn(int column, const QString &checked = QStringLiteral("1"),
                        const QString &unchecked = QStringLiteral("0"));
    bool isCheckColumn(int column) const { return checks_.contains(column); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Returns false (changing nothing) when the query is not open with cached updates or the
    // field refuses the value.
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::CheckStateRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Values {
        QString checked;
        QString unchecked;
    };
    QHash<int, Values> checks_;
};

} // namespace zdb
