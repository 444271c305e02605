// The data-aware grid.
#include "platform/grid/DBGrid.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zgrid {

QString Column::fieldName() const {
    zdb::Query *query = grid_ != nullptr ? grid_->dataSet() : nullptr;
    if (query == nullptr || index_ < 0 || index_ >= query->fieldCount()) {
        return {};
    }
    return query->field(index_).fieldName();
}

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClick(column(section)); });
}

void DBGrid::setDataSet(zdb::Query *query) {
    if (dataSet_ != nullptr) {
        disconnect(dataSet_, nullptr, this, nullptr);
    }
    QAbstractItemModel *old = model_;
    dataSet_ = query;
    model_ = query != nullptr ? new zdb::QueryModel(query, this) : nullptr;
    setModel(model_);
    delete old;
    if (query != nullptr) {
        connect(query, &zdb::Query::currentRowChanged, this, &DBGrid::followQueryRow);
        connect(query, &zdb::Query::reset, this,
                [this] { followQueryRow(dataSet_->currentRow()); });
        followQueryRow(query->currentRow());
    }
}

int DBGrid::fieldCount() const {
    return dataSet_ != nullptr ? dataSet_->fieldCount() : 0;
}

void DBGrid::setSelectedIndex(int index) {
    selectedIndex_ = index;
    const QModelIndex current = currentIndex();
    if (model_ != nullptr && current.isValid()) {
        setCurrentIndex(model_->index(current.row(), index));
    }
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) {
        return;
    }
    selectedIndex_ = current.column();
    if (dataSet_ != nullptr && dataSet_->active() && current.row() != dataSet_->currentRow()) {
        dataSet_->moveTo(current.row());
    }
}

void DBGrid::followQueryRow(int row) {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount()) {
        return;
    }
    const int col = qBound(0, selectedIndex_, qMax(0, model_->columnCount() - 1));
    if (currentIndex().row() != row) {
        setCurrentIndex(model_->index(row, col));
    }
}

void DBGrid::keyPressEvent(QKeyEvent *event) {
    // Enter is the grid's: it does not travel on to the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QTableView::keyPressEvent(event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace zgrid
