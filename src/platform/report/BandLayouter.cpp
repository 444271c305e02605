// Layout of one band print, and cutting a band at a page break.
#include "platform/report/BandLayouter.h"

#include "platform/report/PrintContext.h"
#include "platform/report/Units.h"

#include <algorithm>

namespace zreport {

namespace {

constexpr double kTol = kFitToleranceMm;

double alignedLeft(Alignment alignment, const QRectF &box, double width) {
    switch (alignment) {
    case Alignment::Left:
        return box.left();
    case Alignment::Center:
        return box.left() + (box.width() - width) / 2;
    case Alignment::Right:
        return box.right() - width;
    }
    return box.left();
}

} // namespace

LaidOutBand BandLayouter::layout(const Band &band, const PrintContext &context, double leftMm) {
    pending_.clear();
    lines_.clear();
    double growth = 0;
    for (const auto &component : band.components()) {
        if (component->isVisible() && component->isText()) {
            measureText(static_cast<const TextComponent &>(*component), context,
                        band.growsWithContent(), growth);
        }
    }

    LaidOutBand out;
    out.heightMm = band.height() + growth;
    out.items.reserve(band.components().size() + lines_.size());
    auto next = pending_.begin();
    for (const auto &component : band.components()) {
        if (!component->isVisible()) {
            continue;
        }
        if (component->isText()) {
            emitText(*next, leftMm, out.items);
            ++next;
        } else {
            emitShape(*component, out.heightMm, leftMm, out.items);
        }
    }
    return out;
}

void BandLayouter::measureText(const TextComponent &text, const PrintContext &context,
                               bool bandGrows, double &growthMm) {
    const int fontId = measurer_.fontId(text.font());
    const QString content = text.text(context);
    QRectF box = text.box();
    const double shift = shiftOf(text);
    box.translate(0, shift);
    const bool growsRight = text.growRightToMm() > box.right();
    const size_t first = lines_.size();
    if (!content.isEmpty()) {
        measurer_.breakLines(fontId, content, box.width(),
                             text.isWordWrap() && !text.isAutoSize() && !growsRight,
                             text.keepsEmptyLines(), lines_);
    }
    const size_t count = lines_.size() - first;
    const double lineHeight = styles_.text(fontId).lineHeightMm;
    const double textHeight = lineHeight * static_cast<double>(count);
    double widest = 0;
    for (size_t i = first; i < lines_.size(); ++i) {
        widest = std::max(widest, lines_[i].widthMm);
    }

    double stretched = 0;
    if (text.isAutoSize()) {
        const double left = alignedLeft(text.alignment(), box, widest);
        box = QRectF(left, box.top(), widest, textHeight);
    } else if (text.isStretch() && bandGrows && textHeight > box.height()) {
        stretched = textHeight - box.height();
        box.setHeight(textHeight);
    }
    if (growsRight && widest > box.width()) {
        box.setWidth(std::min(widest, text.growRightToMm() - box.left()));
    }
    if (bandGrows) {
        growthMm = std::max(growthMm, shift + stretched);
    }
    const bool clipped = widest > box.width() + kTol || textHeight > box.height() + kTol;
    pending_.push_back({&text, box, fontId, first, count, clipped, shift + stretched});
}

double BandLayouter::shiftOf(const TextComponent &text) const {
    if (text.shiftRelativeTo() == nullptr) {
        return 0;
    }
    for (const PendingText &earlier : pending_) {
        if (earlier.component == text.shiftRelativeTo()) {
            return earlier.movedDownMm;
        }
    }
    return 0; // not printed on this band, or placed after this text
}

void BandLayouter::emitText(const PendingText &pending, double leftMm,
                            std::vector<Primitive> &out) const {
    const double lineHeight = styles_.text(pending.fontId).lineHeightMm;
    const QRectF &box = pending.box;
    for (size_t i = 0; i < pending.lineCount; ++i) {
        const double top = box.top() + lineHeight * static_cast<double>(i);
        if (pending.clipped && top >= box.bottom() - kTol) {
            break; // entirely below a box that does not grow
        }
        const TextLine &line = lines_[pending.firstLine + i];
        if (line.text.isEmpty()) {
            continue;
        }
        Primitive p;
        p.kind = PrimitiveKind::Text;
        p.text = line.text;
        p.style = static_cast<std::uint16_t>(pending.fontId);
        p.x = static_cast<float>(leftMm +
                                 alignedLeft(pending.component->alignment(), box, line.widthMm));
        p.y = static_cast<float>(top);
        p.w = static_cast<float>(line.widthMm);
        p.h = static_cast<float>(lineHeight);
        if (pending.clipped) {
            p.clipped = true;
            p.clipX = static_cast<float>(leftMm + box.left());
            p.clipY = static_cast<float>(box.top());
            p.clipW = static_cast<float>(box.width());
            p.clipH = static_cast<float>(box.height());
        }
        out.push_back(std::move(p));
    }
}

void BandLayouter::emitShape(const Component &component, double bandHeightMm, double leftMm,
                             std::vector<Primitive> &out) {
    const auto &shape = static_cast<const Shape &>(component);
    QRectF box = shape.box();
    if (shape.isParentHeight()) {
        box.setHeight(std::max(0.0, bandHeightMm - box.top()));
    }
    Primitive p;
    if (shape.kind() == ComponentKind::Rectangle) {
        const auto &rect = static_cast<const Rectangle &>(shape);
        ShapeStyle style;
        if (rect.frameWidthPt() > 0 && rect.penColor().isValid()) {
            style.pen = rect.penColor();
            style.penWidthMm = pointsToMm(rect.frameWidthPt());
        }
        style.fill = rect.fillColor();
        if (!style.pen.isValid() && !style.fill.isValid()) {
            return;
        }
        p.kind = PrimitiveKind::Rect;
        p.style = static_cast<std::uint16_t>(styles_.shapeId(style));
        p.x = static_cast<float>(leftMm + box.left());
        p.y = static_cast<float>(box.top());
        p.w = static_cast<float>(box.width());
        p.h = static_cast<float>(box.height());
    } else {
        const auto &line = static_cast<const Line &>(shape);
        const double weight = pointsToMm(line.weightPt());
        if (weight <= 0 || !line.penColor().isValid()) {
            return;
        }
        p.kind = PrimitiveKind::Line;
        p.style = static_cast<std::uint16_t>(styles_.shapeId({line.penColor(), weight, QColor()}));
        if (line.orientation() == LineOrientation::Horizontal) {
            p.x = static_cast<float>(leftMm + box.left());
            p.y = static_cast<float>(box.top() + weight / 2);
            p.w = static_cast<float>(box.width());
        } else {
            p.x = static_cast<float>(leftMm + box.left() + weight / 2);
            p.y = static_cast<float>(box.top());
            p.h = static_cast<float>(box.height());
        }
    }
    out.push_back(std::move(p));
}

LaidOutBand BandLayouter::cut(LaidOutBand &band, double atMm) {
    // Move the cut up above every text line it would cross; lines of different components
    // may overlap in height, hence the repeat until nothing crosses.
    double cutAt = atMm;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Primitive &p : band.items) {
            if (p.kind == PrimitiveKind::Text && p.y < cutAt - kTol && p.y + p.h > cutAt + kTol) {
                cutAt = p.y;
                moved = true;
            }
        }
    }
    if (cutAt <= kTol) {
        cutAt = atMm; // one line taller than the room: cut through it rather than never fit
    }

    LaidOutBand top;
    top.heightMm = cutAt;
    std::vector<Primitive> rest;
    const auto shift = static_cast<float>(cutAt);
    for (Primitive &p : band.items) {
        const bool spans = p.kind != PrimitiveKind::Text && p.h > 0;
        const double bottom = p.y + std::max(0.0f, p.h);
        if (bottom <= cutAt + kTol || (p.kind == PrimitiveKind::Text && p.y < cutAt - kTol)) {
            top.items.push_back(std::move(p));
        } else if (p.y >= cutAt - kTol || !spans) {
            p.y -= shift;
            p.clipY -= shift;
            rest.push_back(std::move(p));
        } else {
            Primitive upper = p;
            upper.h = shift - p.y;
            top.items.push_back(std::move(upper));
            p.h = static_cast<float>(bottom - cutAt);
            p.y = 0;
            rest.push_back(std::move(p));
        }
    }
    band.items = std::move(rest);
    band.heightMm = std::max(0.0, band.heightMm - cutAt);
    return top;
}

} // namespace zreport
