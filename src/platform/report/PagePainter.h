// Paints a page's primitives with a QPainter: the one drawing routine of the viewer, the
// printer and the PDF file. The painter's transform maps millimetres to device pixels; the
// painter draws in hundredths of a millimetre inside, with fonts sized for the device's
// resolution so that a text is as wide on every device as the layout measured it.
#pragma once

#include "platform/report/Page.h"

#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace zreport {

class PagePainter {
public:
    // Paints the primitives of `page` that meet `visibleMm` (all of them when it is null) and
    // returns how many it painted.
    int paint(QPainter &painter, const Page &page, const QRectF &visibleMm = QRectF());

private:
    const QFont &font(const StyleTable &styles, int id, int dpi);

    std::vector<QFont> fonts_; // by text style id, for fontsDpi_ and fontsTable_
    int fontsDpi_{0};
    const StyleTable *fontsTable_{nullptr};
};

} // namespace zreport
