// Style numbering and primitive bounds.
#include "platform/report/StyleTable.h"

#include "platform/report/Page.h"

#include <cmath>
#include <stdexcept>

namespace zreport {

namespace {
// Hands out ids that are positions in two vectors, which only grow, so an id stays valid as long
// as its table. shapeId() finds or registers in one call; for text the caller must try findText()
// first, since addText() appends without looking for a duplicate.
constexpr int kMaxStyles = 65535; // primitives hold 16-bit ids
}

int StyleTable::findText(const FontSpec &font) const {
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (texts_[i].font == font) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int StyleTable::addText(const TextStyle &style) {
    if (texts_.size() >= kMaxStyles) {
        throw std::length_error("report: too many fonts in one run");
    }
    texts_.push_back(style);
    return static_cast<int>(texts_.size() - 1);
}

int StyleTable::shapeId(const ShapeStyle &style) {
    for (size_t i = 0; i < shapes_.size(); ++i) {
        if (shapes_[i] == style) {
            return static_cast<int>(i);
        }
    }
    // Checked after the search, so a full table still serves the styles it holds.
    if (shapes_.size() >= kMaxStyles) {
        throw std::length_error("report: too many pens in one run");
    }
    shapes_.push_back(style);
    return static_cast<int>(shapes_.size() - 1);
}

QRectF Primitive::bounds(const StyleTable &styles) const {
    switch (kind) {
    case PrimitiveKind::Text:
        if (clipped) {
            return QRectF(clipX, clipY, clipW, clipH);
        }
        return QRectF(x, y, w, h);
    case PrimitiveKind::Rect:
    case PrimitiveKind::Line: {
        const double pad = styles.shape(style).penWidthMm / 2;
        // Half the pen lies outside the outline. normalized() has to come first: x 10, w -4 and a
        // 0.5 mm pen give 5.75 to 10.25, while padding the reversed box would shrink it.
        return QRectF(QPointF(x, y), QSizeF(w, h)).normalized().adjusted(-pad, -pad, pad, pad);
    }
    }
    return {};
}

} // namespace zreport
