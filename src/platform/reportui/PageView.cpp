// One page in a scroll box.
#include "platform/reportui/PageView.h"

#include "platform/report/Page.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace zreport {

// Draws one page, given in millimetres, into a scrolling viewport. Each change of page, scale or
// dead space goes through updateScrollBars() and a repaint. paintEvent() then takes the position
// from pageOrigin(), which reads the bars, and paints the part of the page that is exposed. The
// page is only pointed at, so its owner must set another page or nullptr before destroying it.
PageView::PageView(QWidget *parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setPage(const Page *page) {
    page_ = page;
    updateScrollBars();
    viewport()->update();
}

void PageView::setPixelsPerMm(double scale) {
    // paintEvent() divides by the scale, so zero and below are refused. Stopping on an equal scale
    // also ends the chain in which new bar ranges resize the viewport and resized() brings the
    // same scale back.
    if (scale <= 0 || scale == pixelsPerMm_) {
        return;
    }
    pixelsPerMm_ = scale;
    updateScrollBars();
    viewport()->update();
}

void PageView::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

void PageView::setPageColor(const QColor &color) {
    pageColor_ = color;
    viewport()->update();
}

QSize PageView::pagePixels() const {
    if (page_ == nullptr) {
        return {};
    }
    return QSize(static_cast<int>(std::lround(page_->sizeMm.width() * pixelsPerMm_)),
                 static_cast<int>(std::lround(page_->sizeMm.height() * pixelsPerMm_)));
}

void PageView::updateScrollBars() {
    const QSize content = pagePixels() + QSize(2 * deadSpace_, 2 * deadSpace_);
    const QSize client = viewport()->size();
    // Position runs from 0 to content - client; the page step is the client's extent, so
    // maximum + page step is the whole content.
    verticalScrollBar()->setRange(0, std::max(0, content.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 20));
}

// A 794 pixel wide page with dead space 30 needs 854. In a 1000 pixel viewport it is centred at x
// = 103; in one of 800 the bar runs to 54 and x goes from 30 to -24. Vertically the page is not
// centred.
QPointF PageView::pageOrigin() const {
    const QSize size = pagePixels();
    const int client = viewport()->width();
    double x = deadSpace_ - horizontalScrollBar()->value();
    if (size.width() + 2 * deadSpace_ <= client) {
        x = (client - size.width()) / 2.0;
    }
    return {x, static_cast<double>(deadSpace_ - verticalScrollBar()->value())};
}

void PageView::paintEvent(QPaintEvent *event) {
    lastPaintCount_ = 0;
    if (page_ == nullptr) {
        return;
    }
    QPainter painter(viewport());
    const QPointF origin = pageOrigin();
    const QRectF sheet(origin, QSizeF(pagePixels()));
    painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(sheet, pageColor_);
    // When only dead space is exposed, the count stays 0 and pagePainted() is not emitted.
    const QRectF exposed = QRectF(event->rect()).intersected(sheet);
    if (exposed.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(exposed);
    painter.translate(origin);
    painter.scale(pixelsPerMm_, pixelsPerMm_);
    // Undoes the painter's transform: at 4 pixels per mm with the origin at (30, 30), viewport
    // pixel (130, 70) is (25, 10) mm.
    const QRectF visibleMm((exposed.topLeft() - origin) / pixelsPerMm_,
                           exposed.size() / pixelsPerMm_);
    lastPaintCount_ = painter_.paint(painter, *page_, visibleMm);
    emit pagePainted();
}

void PageView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    emit resized();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

} // namespace zreport
