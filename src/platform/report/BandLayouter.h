// Measures one print of a band and turns it into primitives: texts broken into lines and
// aligned in their boxes, stretching components growing the band and pushing down the texts
// that shift with them, shapes following its final height. The result is positioned on the page's x
// axis and from the band's own top on the y axis; Generator moves it down to where it lands. cut()
// splits a band that is taller than what is left of a page, between text lines.
#pragma once

#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/TextMeasurer.h"

#include <vector>

namespace zreport {

class PrintContext;

struct LaidOutBand {
    double heightMm{0};
    std::vector<Primitive> items; // y from the band's top
};

class BandLayouter {
public:
    BandLayouter(TextMeasurer &measurer, StyleTable &styles)
        : measurer_(measurer)
        , styles_(styles) {}

    // `leftMm`: where the band's left edge is on the page (the left margin).
    LaidOutBand layout(const Band &band, const PrintContext &context, double leftMm);

    // Returns the top `atMm` of `band` and leaves the rest in `band`, moved up. The cut moves
    // up to the top of a text line it would cross; rectangles and vertical lines are cut.
    static LaidOutBand cut(LaidOutBand &band, double atMm);

private:
    struct PendingText {
        const TextComponent *component;
        QRectF box; // mm, band coordinates, after auto-size and stretch
        int fontId;
        size_t firstLine;
        size_t lineCount;
        bool clipped;
        double movedDownMm; // how far its bottom went down: shift plus stretch
    };

    // How far `text` moves down with the text it shifts relative to.
    double shiftOf(const TextComponent &text) const;

    void measureText(const TextComponent &text, const PrintContext &context, bool bandGrows,
                     double &growthMm);
    void emitText(const PendingText &pending, double leftMm, std::vector<Primitive> &out) const;
    void emitShape(const Component &shape, double bandHeightMm, double leftMm,
                   std::vector<Primitive> &out);

    TextMeasurer &measurer_;
    StyleTable &styles_;
    std::vector<PendingText> pending_; // scratch, reused from band to band
    std::vector<TextLine> lines_;      // scratch
};

} // namespace zreport
