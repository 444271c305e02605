// Drawn button glyphs.
#include "forms/PreviewGlyphs.h"

#include "platform/ui/DrawnPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelta {

namespace {

const QColor kArrow(0, 0, 128); // navy, as the window's captions
const QColor kOutline(40, 40, 40);

// A triangle pointing left or right inside [x, x + w] of a glyph of side s.
void triangle(QPainter &p, double x, double w, double s, bool right) {
    QPainterPath path;
    const double top = s * 0.2, bottom = s * 0.8, middle = s * 0.5;
    if (right) {
        path.moveTo(x, top);
        path.lineTo(x + w, middle);
        path.lineTo(x, bottom);
    } else {
        path.moveTo(x + w, top);
        path.lineTo(x, middle);
        path.lineTo(x + w, bottom);
    }
    path.closeSubpath();
    p.fillPath(path, kArrow);
}

void bar(QPainter &p, double x, double s) {
    p.fillRect(QRectF(x, s * 0.2, s * 0.12, s * 0.6), kArrow);
}

void printer(QPainter &p, double s) {
    p.setPen(QPen(kOutline, s / 24.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.3)); // paper in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(s * 0.1, s * 0.35, s * 0.8, s * 0.35), s * 0.06, s * 0.06);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.28, s * 0.58, s * 0.44, s * 0.34)); // paper out
    p.setPen(QPen(kOutline, s / 32.0));
    for (double y : {0.7, 0.78, 0.86}) {
        p.drawLine(QPointF(s * 0.34, s * y), QPointF(s * 0.66, s * y));
    }
    p.fillRect(QRectF(s * 0.76, s * 0.42, s * 0.07, s * 0.05), QColor(0, 160, 0));
}

void exitDoor(QPainter &p, double s) {
    p.setPen(QPen(kOutline, s / 24.0));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(s * 0.12, s * 0.08, s * 0.42, s * 0.84)); // door
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(s * 0.46, s * 0.52), s * 0.035, s * 0.035);
    // arrow leaving through the door
    p.setPen(QPen(QColor(180, 0, 0), s / 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.88, s * 0.5));
    QPainterPath head;
    head.moveTo(s * 0.95, s * 0.5);
    head.lineTo(s * 0.76, s * 0.36);
    head.lineTo(s * 0.76, s * 0.64);
    head.closeSubpath();
    p.fillPath(head, QColor(180, 0, 0));
}

QPixmap draw(PreviewGlyph kind, int side, qreal ratio) {
    return zui::drawnPixmap(side, ratio, [kind](QPainter &p, double s) {
        switch (kind) {
        case PreviewGlyph::First:
            bar(p, s * 0.2, s);
            triangle(p, s * 0.34, s * 0.44, s, false);
            break;
        case PreviewGlyph::Prior:
            triangle(p, s * 0.28, s * 0.44, s, false);
            break;
        case PreviewGlyph::Next:
            triangle(p, s * 0.28, s * 0.44, s, true);
            break;
        case PreviewGlyph::Last:
            triangle(p, s * 0.22, s * 0.44, s, true);
            bar(p, s * 0.68, s);
            break;
        case PreviewGlyph::Print:
            printer(p, s);
            break;
        case PreviewGlyph::Exit:
            exitDoor(p, s);
            break;
        }
    });
}

} // namespace

QIcon previewGlyph(PreviewGlyph kind, int sizePx) {
    QIcon icon;
    icon.addPixmap(draw(kind, sizePx, 1.0));
    icon.addPixmap(draw(kind, sizePx, 2.0));
    return icon;
}

} // namespace zelta
