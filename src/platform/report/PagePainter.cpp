// Painting of primitive lists.
#include "platform/report/PagePainter.h"

#include "platform/report/FontAliases.h"
#include "platform/report/Units.h"

#include <QPaintDevice>
#include <QPainter>

namespace zreport {

namespace {

// Restores the painter's state however paint() leaves.
class PainterStateGuard {
public:
    explicit PainterStateGuard(QPainter &painter)
        : painter_(painter) {
        painter_.save();
    }
    ~PainterStateGuard() { painter_.restore(); }
    // A copy would call restore() twice for one save().
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &painter_;
};

} // namespace

const QFont &PagePainter::font(const StyleTable &styles, int id, int dpi) {
    // Style ids index one table and the sizes fit one resolution, so a change of either empties
    // the cache.
    if (fontsTable_ != &styles || fontsDpi_ != dpi) {
        fonts_.clear();
        fontsTable_ = &styles;
        fontsDpi_ = dpi;
    }
    // Fonts are added in id order up to the one asked for: with only font 0 cached, id 3 makes 1,
    // 2 and 3. The index in fonts_ is thus the style id.
    while (fonts_.size() <= static_cast<size_t>(id)) {
        // For example 10 pt at 600 dpi with a layout of 2540 dpi becomes about 42.33 pt, which
        // QFont turns into about 353 pixels, the same as 10 pt at 2540 dpi.
        const FontSpec &spec = styles.text(static_cast<int>(fonts_.size())).font;
        // QFont turns points into pixels at the device's resolution; the painter's pixels
        // here are layout units, so the size is scaled to land on the layout's pixel size.
        fonts_.push_back(makeQFont(spec, spec.sizePt * kLayoutDpi / dpi));
    }
    return fonts_[static_cast<size_t>(id)];
}

int PagePainter::paint(QPainter &painter, const Page &page, const QRectF &visibleMm) {
    if (!page.styles) {
        return 0;
    }
    installFontAliases();
    const StyleTable &styles = *page.styles;
    // Taken before the scale below, so the caller gets back its millimetre transform, pen, brush
    // and font.
    PainterStateGuard guard(painter);
    painter.scale(1 / kLayoutUnitsPerMm, 1 / kLayoutUnitsPerMm);
    const int dpi = painter.device()->logicalDpiY();
    // A null rectangle has neither width nor height and stands for the whole page.
    const bool filter = !visibleMm.isNull();

    // Text and shape ids are separate numberings, so the pen is current only if both kind and id
    // match: a rectangle of style 2 after a text of style 2 needs a new pen. Rect and Line are
    // kept apart because their caps differ.
    enum class PenState { Unknown, Text, Rect, Line };
    PenState penState = PenState::Unknown;
    int penStyle = -1;
    int fontId = -1;
    int painted = 0;
    for (const Primitive &p : page.items) {
        if (filter && !p.bounds(styles).intersects(visibleMm)) {
            continue;
        }
        ++painted;
        switch (p.kind) {
        case PrimitiveKind::Text: {
            const TextStyle &style = styles.text(p.style);
            // The font is tracked apart from the pen, as shapes change only the pen: the same text
            // style after a line sets its pen again but keeps its font.
            if (fontId != p.style) {
                painter.setFont(font(styles, p.style, dpi));
                fontId = p.style;
            }
            if (penState != PenState::Text || penStyle != p.style) {
                painter.setPen(style.font.color);
                penState = PenState::Text;
                penStyle = p.style;
            }
            // drawText() takes the left end of the baseline, while the primitive holds the top of
            // the line, hence the added ascent.
            const QPointF origin(p.x * kLayoutUnitsPerMm,
                                 (p.y + style.ascentMm) * kLayoutUnitsPerMm);
            if (p.clipped) {
                // The clip must hold for this text only. Font and pen are set before the save, so
                // fontId and penState still describe the painter after the restore.
                painter.save();
                painter.setClipRect(QRectF(p.clipX * kLayoutUnitsPerMm, p.clipY * kLayoutUnitsPerMm,
                                           p.clipW * kLayoutUnitsPerMm,
                                           p.clipH * kLayoutUnitsPerMm),
                                    Qt::IntersectClip);
                painter.drawText(origin, p.text);
                painter.restore();
            } else {
                painter.drawText(origin, p.text);
            }
            break;
        }
        case PrimitiveKind::Rect:
        case PrimitiveKind::Line: {
            const ShapeStyle &style = styles.shape(p.style);
            const PenState wanted = p.kind == PrimitiveKind::Rect ? PenState::Rect : PenState::Line;
            if (penState != wanted || penStyle != p.style) {
                // A width of 0 has to become NoPen, since a QPen of width 0 draws a line one pixel
                // wide.
                if (style.pen.isValid() && style.penWidthMm > 0) {
                    QPen pen(style.pen, style.penWidthMm * kLayoutUnitsPerMm);
                    // A flat cap ends a line exactly at its end points; a square one would
                    // lengthen it by half the pen width at both ends.
                    pen.setCapStyle(p.kind == PrimitiveKind::Line ? Qt::FlatCap : Qt::SquareCap);
                    pen.setJoinStyle(Qt::MiterJoin);
                    painter.setPen(pen);
                } else {
                    painter.setPen(Qt::NoPen);
                }
                painter.setBrush(style.fill.isValid() ? QBrush(style.fill) : QBrush(Qt::NoBrush));
                penState = wanted;
                penStyle = p.style;
            }
            if (p.kind == PrimitiveKind::Rect) {
                painter.drawRect(QRectF(p.x * kLayoutUnitsPerMm, p.y * kLayoutUnitsPerMm,
                                        p.w * kLayoutUnitsPerMm, p.h * kLayoutUnitsPerMm));
            } else {
                painter.drawLine(
                    QPointF(p.x * kLayoutUnitsPerMm, p.y * kLayoutUnitsPerMm),
                    QPointF((p.x + p.w) * kLayoutUnitsPerMm, (p.y + p.h) * kLayoutUnitsPerMm));
            }
            break;
        }
        }
    }
    return painted;
}

} // namespace zreport
