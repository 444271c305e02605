// Pictures the library draws itself (glyphs, icons) instead of shipping image files.
#pragma once

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace zui {

// A transparent, antialiased square of `side` logical pixels at device pixel ratio `ratio`;
// `paint` draws on it in logical pixels and is given the side.
inline QPixmap drawnPixmap(int side, qreal ratio,
                           const std::function<void(QPainter &p, double side)> &paint) {
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, side);
    return pixmap;
}

} // namespace zui
