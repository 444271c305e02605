// The lookup dialogs' read-only grid over their query: titles in bold that answer a click, a
// row indicator, cell lines, column resizing and Tab between cells. The grid's current row and
// the query's current row are kept the same both ways, so a dialog reads its result from the
// query. Cells are painted from the query's fetched rows as they come into view, so a query of
// any length costs the grid only what it shows.
#pragma once

#include <QTableView>

namespace zdb {
class Query;
class QueryModel;
} // namespace zdb

namespace zlookup {

class LookupGrid : public QTableView {
    Q_OBJECT
public:
    LookupGrid(zdb::Query *query, QWidget *parent);

    zdb::Query *query() const { return query_; }
    // Puts the cursor on the query's current row, in the first column shown.
    void showCurrentRow();

signals:
    void titleClick(int column); // a click on a column title
    void dblClick();             // a double click anywhere in the cells' area

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void queryReset();
    void fitColumns();

    zdb::Query *query_;
    zdb::QueryModel *model_;
};

} // namespace zlookup
