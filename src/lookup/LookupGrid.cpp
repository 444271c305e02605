// The lookup dialogs' grid.
#include "lookup/LookupGrid.h"

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionHeader>

namespace zlookup {

namespace {

// Rows taken into account when fitting a column to its content: the first screenfuls are what
// the user sees on opening, and reading further would make wide queries slow to open.
constexpr int kFitRows = 50;
// Cap applied after the fit in fitColumns. The title sections stay Interactive, so the user can
// still drag a column wider.
constexpr int kMaxColumnWidthPx = 300;

// The row indicator: a narrow vertical header that marks the current row with a triangle.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QWidget *parent)
        : QHeaderView(Qt::Vertical, parent) {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(12);
        setHighlightSections(false);
        setSectionsClickable(false);
    }

protected:
    // Only the section background is drawn, not its label, so no row number shows. The current row
    // then gets a triangle on top. The painter's state is saved and restored so that the pen,
    // brush and hint do not carry over to the next section.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        // The cast relies on this header having the table view as its parent, as the LookupGrid
        // constructor arranges.
        const auto *view = static_cast<const QTableView *>(parentWidget());
        if (view->currentIndex().isValid() && view->currentIndex().row() == logicalIndex) {
            const QPoint c = rect.center();
            // Points to the right: a centre of (6, 10) gives the corners (4, 6), (8, 10) and (4,
            // 14).
            const QPolygon triangle({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()),
                                     QPoint(c.x() - 2, c.y() + 4)});
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::WindowText));
            painter->drawPolygon(triangle);
            painter->restore();
        }
    }
};

} // namespace

LookupGrid::LookupGrid(zdb::Query *query, QWidget *parent)
    : QTableView(parent)
    , query_(query)
    , model_(new zdb::QueryModel(query, this)) {
    setObjectName(QStringLiteral("DBGrid1"));
    setVerticalHeader(new RowIndicator(this));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setSortingEnabled(false);

    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);

    QHeaderView *titles = horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setResizeContentsPrecision(kFitRows);
    titles->setMouseTracking(true); // hot-tracked titles
    connect(titles, &QHeaderView::sectionClicked, this, &LookupGrid::titleClick);

    // Connected after setModel, so the view handles a reset first and queryReset then works on the
    // new columns.
    connect(model_, &QAbstractItemModel::modelReset, this, &LookupGrid::queryReset);
    // The selection model is the one setModel created; setting another model would replace it and
    // leave this connection behind.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Equal rows are left alone here and in the currentRowChanged handler below, which
                // keeps the two from calling each other without end.
                if (current.isValid() && query_->active() &&
                    current.row() != query_->currentRow()) {
                    query_->moveTo(current.row());
                }
                // The indicator moves with the row.
                verticalHeader()->viewport()->update();
            });
    connect(query_, &zdb::Query::currentRowChanged, this, [this](int row) {
        if (row >= 0 && currentIndex().row() != row) {
            showCurrentRow();
        }
    });
}

// Without a current record the grid's cursor is cleared. Otherwise the column the cursor was in is
// kept, unless it no longer exists or is hidden; then the first shown column is taken.
void LookupGrid::showCurrentRow() {
    const int row = query_->active() ? query_->currentRow() : -1;
    if (row < 0) {
        setCurrentIndex({});
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (column >= model_->columnCount() || isColumnHidden(column)) {
        column = 0;
        // Stops at the last column even when all are hidden, so the column stays within the model.
        while (column < model_->columnCount() - 1 && isColumnHidden(column)) {
            ++column;
        }
    }
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

// Widths come first, so that the scrollTo in showCurrentRow works with the final ones.
void LookupGrid::queryReset() {
    fitColumns();
    showCurrentRow();
}

void LookupGrid::fitColumns() {
    resizeColumnsToContents();
    // A column fitted to 420 pixels is cut to 300, one fitted to 120 keeps its width.
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (columnWidth(c) > kMaxColumnWidthPx) {
            setColumnWidth(c, kMaxColumnWidthPx);
        }
    }
}

void LookupGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    // The signal goes out after the view's own handling, and for the left button only.
    if (event->button() == Qt::LeftButton) {
        emit dblClick();
    }
}

} // namespace zlookup
