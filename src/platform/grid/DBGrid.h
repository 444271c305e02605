// The data-aware grid: a table view over one query, a column per field, that keeps the query's
// cursor on the grid's current row. It has a selected column (kept also while the query has no
// rows) and reports clicks on column titles with the column clicked.
#pragma once

#include "platform/db/Query.h"

#include <QPointer>
#include <QString>
#include <QTableView>

namespace zdb {
class QueryModel;
}

namespace zgrid {

class DBGrid;

// One column of a grid: the grid and the column's index, 0-based.
class Column {
public:
    Column(DBGrid *grid, int index)
        : grid_(grid)
        , index_(index) {}

    DBGrid *grid() const { return grid_; }
    int index() const { return index_; }
    // Name of the field the column shows; empty when the grid has no such column.
    QString fieldName() const;

private:
    DBGrid *grid_;
    int index_;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // The query the grid shows (its data source's data set), or null.
    zdb::Query *dataSet() const { return dataSet_; }
    void setDataSet(zdb::Query *query);

    // Fields shown, one column each; 0 while the query is closed.
    int fieldCount() const;
    Column column(int index) { return Column(this, index); }

    // Selected column, 0-based; setting it keeps the current row.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

signals:
    void titleClick(const zgrid::Column &column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followQueryRow(int row);

    QPointer<zdb::Query> dataSet_;
    zdb::QueryModel *model_ = nullptr; // owned
    int selectedIndex_ = 0;
};

} // namespace zgrid
