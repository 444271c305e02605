// Images drawn on first use and kept by index.
#include "ImageList.h"

#include <stdexcept>

namespace zgrid {

ImageList::ImageList(QObject *parent, const QString &componentName, QSize size, int count,
                     bool transparent, Painter painter)
    : QObject(parent)
    , size_(size)
    , count_(count)
    , transparent_(transparent)
    , painter_(std::move(painter))
    , images_(count) {
    setObjectName(componentName);
}

int ImageList::drawnCount() const {
    int n = 0;
    for (const QImage &i : images_) {
        n += i.isNull() ? 0 : 1;
    }
    return n;
}

const QImage &ImageList::image(int index) {
    if (index < 0 || index >= count_) {
        throw std::out_of_range(QStringLiteral("Índice de imagem %1 fora da lista de %2 imagens.")
                                    .arg(index)
                                    .arg(count_)
                                    .toStdString());
    }
    QImage &img = images_[index];
    if (img.isNull()) {
        img = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        img.fill(transparent_ ? Qt::transparent : Qt::white);
        QPainter p(&img);
        if (painter_) {
            painter_(p, index, size_);
        }
    }
    return img;
}

} // namespace zgrid
