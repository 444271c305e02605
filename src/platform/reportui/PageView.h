// The viewer's scroll box: shows one page at a scale, centred when narrower than the box,
// with dead space around it, and paints only the primitives that meet the exposed area.
#pragma once

#include "platform/report/PagePainter.h"

#include <QAbstractScrollArea>

namespace zreport {

struct Page;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setPage(const Page *page); // not owned; nullptr shows nothing
    const Page *page() const { return page_; }

    double pixelsPerMm() const { return pixelsPerMm_; }
    void setPixelsPerMm(double scale);

    int deadSpace() const { return deadSpace_; } // pixels around the page
    void setDeadSpace(int pixels);

    QColor pageColor() const { return pageColor_; }
    void setPageColor(const QColor &color);

    // The page's size on screen at the current scale, in pixels.
    QSize pagePixels() const;

    // Primitives painted by the last paint event (tests check that hidden ones are skipped).
    int lastPaintCount() const { return lastPaintCount_; }

signals:
    void resized();
    // A paint event drew (part of) a page: what a user sees first after opening a report.
    void pagePainted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    QPointF pageOrigin() const; // the page's top left in viewport pixels

    const Page *page_{nullptr};
    PagePainter painter_;
    double pixelsPerMm_{96.0 / 25.4};
    int deadSpace_{30};
    QColor pageColor_{Qt::white};
    int lastPaintCount_{0};
};

} // namespace zreport
