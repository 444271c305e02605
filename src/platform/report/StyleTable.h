// The fonts and pens of a run, numbered so that page primitives carry a small id instead of a
// font or pen of their own. Append-only while the run lasts; pages share it.
#pragma once

#include "platform/report/FontSpec.h"

#include <QColor>

#include <vector>

namespace zreport {

struct TextStyle {
    FontSpec font;
    double ascentMm{0}; // from a line's top to its baseline
    double descentMm{0};
    double lineHeightMm{0}; // from one line's top to the next one's
};

struct ShapeStyle {
    QColor pen;           // invalid: no stroke
    double penWidthMm{0}; // 0: no stroke
    QColor fill;          // invalid: not filled

    bool operator==(const ShapeStyle &) const = default;
};

class StyleTable {
public:
    int findText(const FontSpec &font) const; // -1 when not registered
    int addText(const TextStyle &style);
    const TextStyle &text(int id) const { return texts_.at(static_cast<size_t>(id)); }
    int textCount() const { return static_cast<int>(texts_.size()); }

    int shapeId(const ShapeStyle &style); // registers it when new
    const ShapeStyle &shape(int id) const { return shapes_.at(static_cast<size_t>(id)); }

private:
    std::vector<TextStyle> texts_;
    std::vector<ShapeStyle> shapes_;
};

} // namespace zreport
