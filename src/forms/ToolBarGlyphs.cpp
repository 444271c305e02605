// Drawn tool-bar glyphs; the printer and the exit door are the preview window's.
#include "forms/ToolBarGlyphs.h"

#include "forms/PreviewGlyphs.h"
#include "platform/ui/DrawnPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelta {

namespace {

// Draws the tool-bar glyphs as vector shapes and packs them into icons. toolBarGlyph takes the
// printer and the door from previewGlyph and the other kinds from draw, at pixel ratios 1 and 2,
// then adds a greyed copy of each pixmap for the disabled state. The shape functions place
// everything as fractions of the side s, so one drawing serves both ratios. Later strokes cover
// earlier ones, which makes the call order matter.
const QColor kInk(0, 0, 128);
const QColor kOutline(40, 40, 40);

// Leaves its outline pen and white brush set in the painter, so whatever is drawn on the page sets
// its own.
void page(QPainter &p, double s) {
    p.setPen(QPen(kOutline, s / 16.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.12, s * 0.06, s * 0.6, s * 0.86));
}

void magnifier(QPainter &p, double s, double cx, double cy, double r) {
    p.setPen(QPen(kOutline, s / 8.0, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the lens covers its inner end. It starts at 0.7 r on both
    // axes, about 0.99 r from the centre, and ends near the corner wherever the lens is.
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(s * 0.95, s * 0.95));
    p.setPen(QPen(kInk, s / 12.0));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(cx, cy), r, r);
}

// left and right are fractions of s, unlike magnifier's centre and radius, which arrive already
// scaled. Details passes 0.22 and 0.62, inside the page's 0.12 to 0.72.
void lines(QPainter &p, double s, double left, double right) {
    p.setPen(QPen(kInk, s / 14.0));
    for (double y : {0.3, 0.5, 0.7}) {
        p.drawLine(QPointF(s * left, s * y), QPointF(s * right, s * y));
    }
}

void chart(QPainter &p, double s) {
    const QColor colours[] = {QColor(0, 0, 160), QColor(0, 140, 0), QColor(200, 0, 0)};
    const double heights[] = {0.45, 0.75, 0.3};
    for (int i = 0; i < 3; ++i) {
        // The bars start at 0.12, 0.40 and 0.68 of the side and are 0.2 wide, so the last ends at
        // 0.88. Since y grows downwards, the top is 0.9 s - h: 0.15 s for the tallest.
        const double x = s * (0.12 + i * 0.28), h = s * heights[i];
        p.fillRect(QRectF(x, s * 0.9 - h, s * 0.2, h), colours[i]);
    }
    p.setPen(QPen(kOutline, s / 16.0));
    p.drawLine(QPointF(s * 0.05, s * 0.92), QPointF(s * 0.95, s * 0.92));
}

void envelope(QPainter &p, double s) {
    p.setPen(QPen(kOutline, s / 16.0));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(s * 0.06, s * 0.22, s * 0.88, s * 0.56));
    p.drawLine(QPointF(s * 0.06, s * 0.22), QPointF(s * 0.5, s * 0.56));
    p.drawLine(QPointF(s * 0.94, s * 0.22), QPointF(s * 0.5, s * 0.56));
}

void exportArrow(QPainter &p, double s) {
    page(p, s);
    p.setPen(QPen(QColor(0, 130, 0), s / 8.0, Qt::SolidLine, Qt::RoundCap));
    // The shaft runs to 0.8, past the head's base at 0.74, so the head painted afterwards hides
    // its round cap.
    p.drawLine(QPointF(s * 0.35, s * 0.5), QPointF(s * 0.8, s * 0.5));
    QPainterPath head;
    head.moveTo(s * 0.98, s * 0.5);
    head.lineTo(s * 0.74, s * 0.3);
    head.lineTo(s * 0.74, s * 0.7);
    head.closeSubpath();
    p.fillPath(head, QColor(0, 130, 0));
}

QPixmap draw(ToolBarGlyph kind, int side, qreal ratio) {
    return zui::drawnPixmap(side, ratio, [kind](QPainter &p, double s) {
        switch (kind) {
        case ToolBarGlyph::View:
            page(p, s);
            magnifier(p, s, s * 0.5, s * 0.5, s * 0.22);
            break;
        case ToolBarGlyph::Search:
            magnifier(p, s, s * 0.4, s * 0.4, s * 0.3);
            break;
        case ToolBarGlyph::Details:
            page(p, s);
            lines(p, s, 0.22, 0.62);
            break;
        case ToolBarGlyph::Chart:
            chart(p, s);
            break;
        case ToolBarGlyph::Send:
            envelope(p, s);
            break;
        case ToolBarGlyph::Export:
            exportArrow(p, s);
            break;
        // toolBarGlyph handles these two before calling draw; here they would leave the pixmap
        // without a drawing.
        case ToolBarGlyph::Print:
        case ToolBarGlyph::Exit:
            break; // the preview window's
        }
    });
}

QPixmap greyed(const QPixmap &pixmap) {
    // This format keeps colour unmultiplied by alpha, as the qRgba value written back requires.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Maps brightness into the upper half of the range: black becomes 128 and white 255.
            // Alpha is kept, so the edges stay smooth.
            const int grey = 128 + qGray(row[x]) / 2;
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The copy needs the source's ratio, or a 24-pixel image of a 12-unit glyph would count as 24
    // units wide.
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

} // namespace

QIcon toolBarGlyph(ToolBarGlyph kind, int sizePx) {
    QList<QPixmap> pixmaps;
    if (kind == ToolBarGlyph::Print || kind == ToolBarGlyph::Exit) {
        const QIcon drawn = previewGlyph(
            kind == ToolBarGlyph::Print ? PreviewGlyph::Print : PreviewGlyph::Exit, sizePx);
        for (qreal ratio : {1.0, 2.0}) {
            QPixmap pixmap = drawn.pixmap(QSize(sizePx, sizePx), ratio);
            pixmaps.append(pixmap);
        }
    } else {
        pixmaps = {draw(kind, sizePx, 1.0), draw(kind, sizePx, 2.0)};
    }
    QIcon icon;
    for (const QPixmap &pixmap : pixmaps) {
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(greyed(pixmap), QIcon::Disabled);
    }
    return icon;
}

} // namespace zelta
