// Lazily drawn page thumbnails.
#include "platform/reportui/ThumbnailModel.h"

#include "platform/report/Page.h"

#include <QPainter>

#include <cmath>

namespace zreport {

namespace {
// Serves page pictures to a list view, drawing each on first request and keeping up to 64 in a
// cache keyed by row. The page count only grows through setPageCount(); reset() takes it back to
// zero and empties the cache, since the same rows will then stand for other pages.
constexpr int kCachedImages = 64;
}

ThumbnailModel::ThumbnailModel(PageLookup lookup, QObject *parent)
    : QAbstractListModel(parent)
    , lookup_(std::move(lookup))
    , cache_(kCachedImages) {}

void ThumbnailModel::reset() {
    beginResetModel();
    count_ = 0;
    cache_.clear();
    endResetModel();
}

void ThumbnailModel::setPageCount(int count) {
    if (count <= count_) {
        return;
    }
    beginInsertRows(QModelIndex(), count_, count - 1);
    count_ = count;
    endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant ThumbnailModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::number(index.row() + 1);
    }
    if (role != Qt::DecorationRole) {
        return {};
    }
    if (const QImage *cached = cache_.object(index.row())) {
        return *cached;
    }
    const Page *page = lookup_(index.row());
    // Nothing is cached here, so a later request looks the page up again.
    if (page == nullptr) {
        return {};
    }
    auto *image = new QImage(render(*page));
    // The cache owns the inserted image and may delete it, so the shared copy is taken first.
    const QImage copy = *image;
    cache_.insert(index.row(), image);
    return copy;
}

QImage ThumbnailModel::render(const Page &page) const {
    // Pixels per mm: a 210 x 297 mm page gives 96 / 210 = 0.457 and a picture of 96 x 136.
    const double scale = kWidthPx / page.sizeMm.width();
    const QSize size(kWidthPx, static_cast<int>(std::lround(page.sizeMm.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter_.paint(painter, page);
    // The frame is drawn in pixels. A one pixel pen covers one pixel more than the rectangle's
    // size, hence the size less one.
    painter.resetTransform();
    painter.setPen(Qt::gray);
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    ++renders_;
    return image;
}

} // namespace zreport
