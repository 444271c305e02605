// The multi-selection lookup's grid.
#include "lookup/SelectionGrid.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zlookup {

namespace {

// Shows a query as a sortable grid with a tick column. SelectionGridModel maps fixed grid columns
// to query fields by name, its rows being the query's records; a sorting proxy stands between it
// and the view. View rows and query rows therefore differ once sorted, and queryRow must translate
// before anything reaches the query. The cursor is kept in step both ways, as in the other grid.
// Ticks are written through the model into the query, while CellPainter lets a handler choose each
// cell's colours or take over its drawing.
constexpr int kFitRows = 50;
constexpr int kMaxColumnWidthPx = 300;
constexpr int kCheckWidthPx = 41;
constexpr int kFirstDataMinWidthPx = 50;

} // namespace

// Grid columns over the query's fields by name; the check column ticks in the cache.
class SelectionGridModel : public QAbstractTableModel {
public:
    // The query's two reset signals must come as a pair, since they open and close the model's
    // reset. A posted row repaints across all columns, which also tells the proxy that the values
    // it sorts by may have changed.
    explicit SelectionGridModel(zdb::Query *query, QObject *parent)
        : QAbstractTableModel(parent)
        , query_(query) {
        connect(query_, &zdb::Query::aboutToReset, this, [this] { beginResetModel(); });
        connect(query_, &zdb::Query::reset, this, [this] { endResetModel(); });
        connect(query_, &zdb::Query::rowPosted, this, [this](int row) {
            emit dataChanged(index(row, 0), index(row, SelectionGrid::kColumnCount - 1));
        });
    }

    // Null for an unbound column or a closed query, so callers test the result before use. The
    // column itself is not checked and must be within the grid.
    zdb::Field *field(int column) const {
        const QString &name = bindings_[static_cast<size_t>(column)];
        if (name.isEmpty() || !query_->active()) {
            return nullptr;
        }
        return query_->findField(name);
    }

    // The check comes before the reset begins, so a bad index does not leave a reset open. A full
    // reset is used because the column's cells and its title both change.
    void bind(int column, const QString &fieldName) {
        if (column < 0 || column >= SelectionGrid::kColumnCount) {
            throw std::out_of_range("grid column index out of bounds");
        }
        beginResetModel();
        bindings_[static_cast<size_t>(column)] = fieldName;
        endResetModel();
    }

    void unbindAll() {
        beginResetModel();
        bindings_.fill(QString());
        endResetModel();
    }

    void setHeaderText(int column, const QString &text) {
        headers_[static_cast<size_t>(column)] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // A table has no child rows, hence 0 for a valid parent; a closed query also counts as empty.
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() || !query_->active() ? 0 : query_->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : SelectionGrid::kColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override {
        zdb::Field *f = index.isValid() ? field(index.column()) : nullptr;
        if (!f) {
            return {};
        }
        const int row = index.row();
        // The check column gives no display text, so only the box is drawn. Its raw value is still
        // there under EditRole, the role the proxy sorts by.
        if (index.column() == SelectionGrid::kCheckColumn) {
            if (role == Qt::CheckStateRole) {
                // Only the exact text "1" counts as ticked; anything else, an empty value
                // included, shows unticked.
                return f->asStringAt(row) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
            }
            if (role == Qt::TextAlignmentRole) {
                return int(Qt::AlignCenter);
            }
            if (role == Qt::EditRole) {
                return f->asStringAt(row);
            }
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
            return f->displayTextAt(row);
        case Qt::EditRole:
            return f->valueAt(row); // typed, so the header sort orders numbers as numbers
        default:
            return {};
        }
    }

    // Only a tick is accepted, and only while the query caches its updates. The value goes in
    // through the query's current row, so the steps must keep this order: move, edit, set, post.
    // The rowPosted signal then refreshes the cells, which is why no dataChanged is emitted here.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override {
        zdb::Field *f = index.isValid() ? field(index.column()) : nullptr;
        if (!f || index.column() != SelectionGrid::kCheckColumn || role != Qt::CheckStateRole ||
            !query_->cachedUpdates()) {
            return false;
        }
        const bool on = value.toInt() == Qt::Checked;
        query_->moveTo(index.row());
        query_->edit();
        f->setAsString(on ? QStringLiteral("1") : QStringLiteral("0"));
        query_->post();
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // Without a bound field there is nothing to tick, so the box is not offered.
        if (index.column() == SelectionGrid::kCheckColumn && field(index.column())) {
            flags |= Qt::ItemIsUserCheckable;
        }
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        const QString &own = headers_[static_cast<size_t>(section)];
        // A null text means no title was set; an empty but non-null one is a title and shows as
        // blank. Next comes the field's display name, and while the field cannot be reached, the
        // bound name.
        if (!own.isNull()) {
            return own;
        }
        const zdb::Field *f = field(section);
        return f ? f->displayName() : bindings_[static_cast<size_t>(section)];
    }

private:
    zdb::Query *query_;
    std::array<QString, SelectionGrid::kColumnCount> bindings_;
    std::array<QString, SelectionGrid::kColumnCount> headers_; // null = the field name
};

namespace {

// Paints each cell in the colours left in a CellCanvas after the grid's onCustomDrawCell handler,
// if set, has seen it. The handler gets the record's row in the query, not its place on the
// screen, so it can read other fields of that record whatever the sorting.
class CellPainter : public QStyledItemDelegate {
public:
    CellPainter(SelectionGrid *grid)
        : QStyledItemDelegate(grid)
        , grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        CellCanvas canvas;
        canvas.fontColor = opt.palette.color(QPalette::Text);
        // The model's background, if it gives one, comes before the plain base colour.
        canvas.brush = opt.backgroundBrush.style() != Qt::NoBrush
                           ? opt.backgroundBrush
                           : opt.palette.brush(QPalette::Base);
        CellViewInfo info;
        info.recordIndex = grid_->queryRow(index.row());
        info.selected = opt.state.testFlag(QStyle::State_Selected);
        bool done = false;
        if (grid_->onCustomDrawCell) {
            grid_->onCustomDrawCell(canvas, info, done);
        }
        // A handler that sets done takes over the whole cell: neither background, text nor check
        // box is drawn here.
        if (done) {
            return;
        }
        painter->fillRect(opt.rect, canvas.brush);
        // With the selection and focus states left on, the style would paint its own highlight
        // over the canvas colours. A handler that wants selected rows to stand out uses
        // info.selected. The background brush is cleared because the fill above has already laid
        // it down.
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        opt.backgroundBrush = Qt::NoBrush;
        opt.palette.setColor(QPalette::Text, canvas.fontColor);
        opt.palette.setColor(QPalette::WindowText, canvas.fontColor);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        }
    }

private:
    SelectionGrid *grid_;
};

} // namespace

SelectionGrid::SelectionGrid(zdb::Query *query, QWidget *parent)
    : QTableView(parent)
    , query_(query)
    , model_(new SelectionGridModel(query, this))
    , sorted_(new QSortFilterProxyModel(this)) {
    setObjectName(QStringLiteral("cxGrid1"));
    sorted_->setSourceModel(model_);
    // Sorting by display text would put "10" before "9"; the edit role gives the typed values.
    sorted_->setSortRole(Qt::EditRole);
    setModel(sorted_);
    setItemDelegate(new CellPainter(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the check box ticks by itself
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setTabKeyNavigation(true);
    // Enabling sorting sorts at once by the indicated section. With -1 set beforehand there is
    // none, so the rows start in the query's order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setResizeContentsPrecision(kFitRows);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // shown_ must be filled before setColumnShown writes to it. It keeps the wanted visibility,
    // from which queryReset hides the columns again.
    shown_.fill(true);
    setColumnShown(kSituationColumn, false);

    // After the view's own handling of the reset, which forgets hidden columns and widths.
    connect(sorted_, &QAbstractItemModel::modelReset, this, &SelectionGrid::queryReset);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The selection model speaks in view rows, so the row is translated before it is
                // compared with the query's. The comparison also ends the exchange with the
                // handler below once both sides agree.
                const int row = current.isValid() ? queryRow(current.row()) : -1;
                if (row >= 0 && query_->active() && row != query_->currentRow()) {
                    query_->moveTo(row);
                }
            });
    connect(query_, &zdb::Query::currentRowChanged, this, [this](int row) {
        if (row >= 0 && (!currentIndex().isValid() || queryRow(currentIndex().row()) != row)) {
            showCurrentRow();
        }
    });
}

// The data columns' names count from one, so grid column 1 is "cxGrid1DBTableView1Column2". An
// index outside the known columns gives a null string.
QString SelectionGrid::columnName(int gridColumn) {
    if (gridColumn == kCheckColumn) {
        return QStringLiteral("grdColunSelecionado");
    }
    if (gridColumn == kSituationColumn) {
        return QStringLiteral("grdAtivo");
    }
    if (gridColumn > kCheckColumn && gridColumn <= kLastDataColumn) {
        return QStringLiteral("cxGrid1DBTableView1Column%1").arg(gridColumn + 1);
    }
    return QString();
}

// The inverse of columnName, by trying each column; the match is case-sensitive and an unknown
// name gives -1.
int SelectionGrid::columnIndex(const QString &name) {
    for (int c = 0; c < kColumnCount; ++c) {
        if (columnName(c) == name) {
            return c;
        }
    }
    return -1;
}

void SelectionGrid::bindColumn(int gridColumn, const QString &fieldName) {
    model_->bind(gridColumn, fieldName);
}

void SelectionGrid::unbindAll() {
    model_->unbindAll();
}

void SelectionGrid::setColumnShown(int gridColumn, bool shown) {
    // The situation column is never shown.
    shown_[static_cast<size_t>(gridColumn)] = shown && gridColumn != kSituationColumn;
    setColumnHidden(gridColumn, !shown_[static_cast<size_t>(gridColumn)]);
}

void SelectionGrid::setHeaderText(int gridColumn, const QString &text) {
    model_->setHeaderText(gridColumn, text);
}

void SelectionGrid::setAutoWidth(bool on) {
    autoWidth_ = on;
    applyWidths();
}

// Takes a query row, not a view row. An unbound column, a closed query or a row out of range gives
// an empty string.
QString SelectionGrid::displayText(int gridColumn, int row) const {
    const zdb::Field *f = model_->field(gridColumn);
    return f && row >= 0 && row < query_->recordCount() ? f->displayTextAt(row) : QString();
}

// Any column would do for the mapping, as sorting moves whole rows. A view row out of range gives
// -1.
int SelectionGrid::queryRow(int viewRow) const {
    const QModelIndex source = sorted_->mapToSource(sorted_->index(viewRow, 0));
    return source.isValid() ? source.row() : -1;
}

// If the sorted grid shows records 2, 0 and 1 from top to bottom, the list is 2, 0, 1.
QList<int> SelectionGrid::rowsInGridOrder() const {
    QList<int> rows;
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        rows << queryRow(r);
    }
    return rows;
}

void SelectionGrid::showCurrentRow() {
    const int row = query_->active() ? query_->currentRow() : -1;
    if (row < 0) {
        setCurrentIndex({});
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Goes right from the cursor's column to the next shown one, stopping at the last.
    while (column < kColumnCount - 1 && isColumnHidden(column)) {
        ++column;
    }
    // The record's place in the view depends on the sorting, so its index is translated through
    // the proxy.
    const QModelIndex index = sorted_->mapFromSource(model_->index(row, column));
    setCurrentIndex(index);
    scrollTo(index);
}

void SelectionGrid::queryReset() {
    // Visibility is restored before the widths, because applyWidths skips hidden columns, and
    // before the cursor, which has to land on a shown one.
    for (int c = 0; c < kColumnCount; ++c) {
        setColumnHidden(c, !shown_[static_cast<size_t>(c)]);
    }
    applyWidths();
    showCurrentRow();
}

void SelectionGrid::applyWidths() {
    QHeaderView *header = horizontalHeader();
    if (autoWidth_) {
        // Shared out over the grid's width, the check box keeping its own.
        header->setSectionResizeMode(QHeaderView::Stretch);
        // Must follow the call for all sections, which would otherwise overwrite the check
        // column's mode; the same holds in the branch below.
        header->setSectionResizeMode(kCheckColumn, QHeaderView::Fixed);
        setColumnWidth(kCheckColumn, kCheckWidthPx);
        return;
    }
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(kCheckColumn, QHeaderView::Fixed);
    for (int c = 1; c < kColumnCount; ++c) {
        if (!isColumnHidden(c)) {
            resizeColumnToContents(c);
            // Content 420 pixels wide is cut to 300; narrower columns keep their fitted width.
            setColumnWidth(c, std::min(columnWidth(c), kMaxColumnWidthPx));
        }
    }
    setColumnWidth(kCheckColumn, kCheckWidthPx);
    // The first data column also has a lower limit: fitted to 32 pixels it is widened to 50.
    setColumnWidth(1, std::max(columnWidth(1), kFirstDataMinWidthPx));
}

void SelectionGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit dblClick();
    }
}

} // namespace zlookup
