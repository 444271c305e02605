// Streaming pages onto a paged device.
#include "platform/report/PaintJob.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportTexts.h"
#include "platform/report/Units.h"

#include <QPagedPaintDevice>

namespace zreport {

// Each step() pulls one page from the Generator and skips or paints it; when a pass ends, a new
// Generator starts the next until passesLeft_ is 0. The painter opens at the first painted page
// and stays open across passes until finish().
PaintJob::PaintJob(Report &report, QPagedPaintDevice &device, PaintOptions options)
    : report_(report)
    , generator_(std::make_unique<Generator>(report))
    , device_(device)
    , options_(options)
    , passesLeft_(std::max(1, options.collatedCopies) - 1) {
    options_.copiesPerPage = std::max(1, options_.copiesPerPage);
}

PaintJob::~PaintJob() {
    finish();
}

bool PaintJob::step() {
    if (complete_) {
        return false;
    }
    const PageRange &range = options_.range;
    std::optional<Page> page = generator_->nextPage();
    // A range up to 3 ends when page 4 arrives, which is laid out but dropped.
    if (!page || (range.to > 0 && page->number > range.to)) {
        if (passesLeft_ > 0) {
            --passesLeft_;
            generator_ = std::make_unique<Generator>(report_);
            return true;
        }
        complete_ = true;
        return false;
    }
    if (page->number < range.from) {
        return true;
    }
    for (int copy = 0; copy < options_.copiesPerPage; ++copy) {
        // begin() already provides the first sheet, so newPage() is called only from the second
        // painted page on.
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_)) {
                throw ReportError(ReportTexts::current().noPrinter);
            }
        } else {
            device_.newPage();
        }
        const double pixelsPerMm = painter_.device()->logicalDpiX() / kMmPerInch;
        // Without the reset the scale would multiply from page to page.
        painter_.resetTransform();
        painter_.scale(pixelsPerMm, painter_.device()->logicalDpiY() / kMmPerInch);
        pagePainter_.paint(painter_, *page);
        ++painted_;
    }
    return true;
}

// Calling it again does nothing, so the destructor may follow an explicit call.
void PaintJob::finish() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

} // namespace zreport
