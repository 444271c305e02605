// The footer cells of a grid view, kept aligned with its columns.
#include "platform/grid/views/FooterBar.h"

#include "platform/core/DisplayFormat.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace zgrid {

FooterBar::FooterBar(QTableView *view, QWidget *parent)
    : QWidget(parent)
    , view_(view) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView *header = view->horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void FooterBar::setText(int column, const QString &text) {
    texts_.insert(column, text);
    update();
}

void FooterBar::setCountSummary(int column, const QString &format) {
    if (countFormats_.isEmpty()) {
        const QAbstractItemModel *model = view_->model();
        connect(model, &QAbstractItemModel::modelReset, this, &FooterBar::updateCounts);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FooterBar::updateCounts);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterBar::updateCounts);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FooterBar::updateCounts);
    }
    countFormats_.insert(column, format);
    updateCounts();
}

void FooterBar::updateCounts() {
    const int rows = view_->model()->rowCount();
    for (auto it = countFormats_.cbegin(); it != countFormats_.cend(); ++it) {
        texts_.insert(it.key(), zelta::formatFloat(it.value(), rows));
    }
    update();
}

QSize FooterBar::sizeHint() const {
    return {view_->sizeHint().width(), fontMetrics().height() + 8};
}

void FooterBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QHeaderView *header = view_->horizontalHeader();
    // The view's cells start after its frame and its row header. The view is no ancestor of
    // the footer (a sibling, as a rule), so the two meet in global coordinates.
    const int origin = mapFromGlobal(view_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setPen(palette().color(QPalette::ButtonText));
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
        if (it.key() < 0 || it.key() >= header->count() || header->isSectionHidden(it.key())) {
            continue;
        }
        const QRect cell(origin + header->sectionViewportPosition(it.key()), 0,
                         header->sectionSize(it.key()), height());
        p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, it.value());
    }
}

} // namespace zgrid
