// Drawing the data module's placeholder pictures.
#include "PlaceholderPictures.h"

#include <QPainterPath>

void paintVehicle(QPainter &p, int index, QSize size, bool checkList) {
    const double w = size.width();
    const double h = size.height();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 2));
    // Trailer, cab and two wheels.
    p.setBrush(QColor(0xD4, 0xD0, 0xC8));
    p.drawRect(QRectF(w * 0.05, h * 0.25, w * 0.62, h * 0.45));
    p.setBrush(QColor(0x3A, 0x6E, 0xA5));
    p.drawRect(QRectF(w * 0.69, h * 0.40, w * 0.24, h * 0.30));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    const double r = h * 0.10;
    p.drawEllipse(QPointF(w * 0.20, h * 0.76), r, r);
    p.drawEllipse(QPointF(w * 0.80, h * 0.76), r, r);
    p.setPen(Qt::black);
    p.drawText(QRectF(w * 0.05, h * 0.25, w * 0.62, h * 0.45), Qt::AlignCenter,
               QString::number(index + 1));
    if (checkList) {
        QPainterPath tick;
        tick.moveTo(w * 0.72, h * 0.16);
        tick.lineTo(w * 0.78, h * 0.26);
        tick.lineTo(w * 0.92, h * 0.06);
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
}

void paintTyre(QPainter &p, int index, QSize size) {
    const QRectF outer(2, 2, size.width() - 4, size.height() - 4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(outer, 10, 10);
    // Tread: horizontal grooves, denser on the second picture.
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    const int grooves = index == 0 ? 6 : 10;
    for (int g = 1; g < grooves; ++g) {
        const double y = outer.top() + outer.height() * g / grooves;
        p.drawLine(QPointF(outer.left() + 4, y), QPointF(outer.right() - 4, y));
    }
}
