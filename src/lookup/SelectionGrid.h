// The multi-selection lookup's grid: eleven columns bound to result columns by field name, the
// first a check box that edits the query's cache, nine places for data and a last one never
// shown that carries the situation column for the cell colours. Its header sorts the rows on
// screen only; the query keeps its own order. Each cell is coloured by a drawing handler.
#pragma once

#include <QBrush>
#include <QColor>
#include <QTableView>

#include <array>
#include <functional>

class QSortFilterProxyModel;

namespace zdb {
class Query;
}

namespace zlookup {

class SelectionGridModel;

// What a drawing handler may change before the cell's content is painted.
struct CellCanvas {
    QColor fontColor;
    QBrush brush; // the cell's background, as the grid set it
};

struct CellViewInfo {
    int recordIndex = -1; // the query's row
    bool selected = false;
};

class SelectionGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 11;
    static constexpr int kCheckColumn = 0;
    static constexpr int kLastDataColumn = 9;
    static constexpr int kSituationColumn = 10;

    SelectionGrid(zdb::Query *query, QWidget *parent);

    // The form's component name of a grid column ("grdColunSelecionado", the data columns
    // "cxGrid1DBTableView1Column2" to "...Column10", "grdAtivo"), and the column of a name
    // (-1 for none).
    static QString columnName(int gridColumn);
    static int columnIndex(const QString &name);

    zdb::Query *query() const { return query_; }

    // Binds grid column `gridColumn` to the result column named `fieldName`; throws
    // std::out_of_range for a column the grid does not have.
    void bindColumn(int gridColumn, const QString &fieldName);
    void unbindAll();
    // Shows or hides a grid column; kept over the query's reopenings, which reset the header.
    void setColumnShown(int gridColumn, bool shown);
    // The header text of a column; empty by default, which shows the field name.
    void setHeaderText(int gridColumn, const QString &text);
    // On: the columns share the grid's width. Off: each fits its content.
    void setAutoWidth(bool on);
    bool autoWidth() const { return autoWidth_; }

    // The display text of the field bound to `gridColumn` at query row `row`; empty when unbound
    // or absent from the result.
    QString displayText(int gridColumn, int row) const;
    // The query row shown at view row `viewRow` (the header sort may reorder them).
    int queryRow(int viewRow) const;
    // Query rows in the grid's current order.
    QList<int> rowsInGridOrder() const;

    // Sets the colours of each cell before it is painted; `done` true skips the painting.
    std::function<void(CellCanvas &, const CellViewInfo &, bool &done)> onCustomDrawCell;

    void showCurrentRow();

signals:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void queryReset();
    void applyWidths();

    zdb::Query *query_;
    SelectionGridModel *model_;
    QSortFilterProxyModel *sorted_;
    bool autoWidth_ = true;
    std::array<bool, kColumnCount> shown_{};
};

} // namespace zlookup
