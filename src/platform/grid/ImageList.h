// A list of images of one size. The pictures come from a painter function and are drawn on
// first use, so a list that no window shows costs neither load time nor memory.
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>

#include <functional>

namespace zgrid {

class ImageList : public QObject {
    Q_OBJECT
public:
    // Paints picture `index` on a cleared image of the list's size.
    using Painter = std::function<void(QPainter &painter, int index, QSize size)>;

    ImageList(QObject *parent, const QString &componentName, QSize size, int count,
              bool transparent, Painter painter);

    QSize imageSize() const { return size_; }
    int count() const { return count_; }
    bool isTransparent() const { return transparent_; }
    int drawnCount() const; // how many pictures have been drawn so far

    // Picture `index` (0-based); throws std::out_of_range outside the list.
    const QImage &image(int index);

private:
    QSize size_;
    int count_;
    bool transparent_;
    Painter painter_;
    QList<QImage> images_; // null until drawn
};

} // namespace zgrid
