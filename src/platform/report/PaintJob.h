// One run of a report onto a paged device (PDF writer or printer): pulls pages from a
// Generator and paints each as it comes, so only one page is held at a time. Pages outside
// the chosen range are laid out (page numbers and sums depend on them) but not painted, and
// the run stops after the last page of the range.
#pragma once

#include "platform/report/Generator.h"
#include "platform/report/PagePainter.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;

namespace zreport {

class Report;

struct PageRange {
    int from{0}; // 1-based; 0: from the first page
    int to{0};   // 1-based, inclusive; 0: to the last page
};

struct PaintOptions {
    PageRange range;
    int copiesPerPage{1};  // uncollated copies: each page that many times in a row
    int collatedCopies{1}; // the whole run repeated (before-print handlers run each time)
};

class PaintJob {
public:
    PaintJob(Report &report, QPagedPaintDevice &device, PaintOptions options = {});
    ~PaintJob();
    PaintJob(const PaintJob &) = delete;
    PaintJob &operator=(const PaintJob &) = delete;

    // Lays out and paints the next page; false once the run is complete.
    bool step();
    bool isComplete() const { return complete_; }
    int currentPage() const { return generator_->pagesLaidOut(); }
    int pagesPainted() const { return painted_; }

    // Ends painting; the device finishes its output. Called by the destructor otherwise.
    void finish();

private:
    Report &report_;
    std::unique_ptr<Generator> generator_;
    QPagedPaintDevice &device_;
    QPainter painter_;
    PagePainter pagePainter_;
    PaintOptions options_;
    int passesLeft_;
    int painted_{0};
    bool complete_{false};
};

} // namespace zreport
