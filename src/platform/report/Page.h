// A generated page as plain data: its number, its size and a list of light drawing
// primitives in millimetres from the sheet's top left, with the style table they index.
// Devices and the viewer only paint these lists (PagePainter).
#pragma once

#include "platform/report/StyleTable.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace zreport {

enum class PrimitiveKind : std::uint8_t { Text, Rect, Line };

struct Primitive {
    QString text;   // Text only: one line, no line breaks
    float x{0};     // mm. Text: the line's left; Rect: left; Line: start
    float y{0};     // mm. Text: the line's top; Rect: top; Line: start
    float w{0};     // mm. Text: advance width; Rect: width; Line: end.x - start.x
    float h{0};     // mm. Text: line height; Rect: height; Line: end.y - start.y
    float clipX{0}; // mm: the text's box when `clipped`
    float clipY{0};
    float clipW{0};
    float clipH{0};
    std::uint16_t style{0}; // Text: text style id; Rect and Line: shape style id
    PrimitiveKind kind{PrimitiveKind::Text};
    bool clipped{false}; // Text wider or taller than its box: drawn clipped to the box

    QRectF bounds(const StyleTable &styles) const; // what the primitive may paint on, in mm
};

struct Page {
    int number{0}; // 1-based
    QSizeF sizeMm; // the sheet, orientation applied
    std::vector<Primitive> items;
    std::shared_ptr<const StyleTable> styles;
};

} // namespace zreport
