// The single way out for reports: device dispatch, stepping and the page callback.
#include "platform/report/OutputJob.h"

#include "platform/report/PaintJob.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTexts.h"

namespace zreport {

// Routes a report to a handler or to PdfDevice by device type. A paged device then calls back into
// paint(), which wraps a PaintJob as steps and hands them to the step runner, or to JobRunner when
// none is set.
OutputJob::OutputJob(Report &report)
    : report_(report) {}

bool OutputJob::run() {
    return run(report_.deviceType());
}

bool OutputJob::run(DeviceType device) {
    switch (device) {
    case DeviceType::Screen:
        if (!screen_) {
            throw ReportError(ReportTexts::current().noViewerHere.arg(report_.name()));
        }
        return screen_(*this);
    case DeviceType::Printer:
        if (!printer_) {
            throw ReportError(ReportTexts::current().noPrintingHere.arg(report_.name()));
        }
        return printer_(*this);
    case DeviceType::PDFFile:
        return PdfDevice(report_).print(*this);
    }
    return false;
}

bool OutputJob::paint(QPagedPaintDevice &device, const PaintOptions &options) {
    const ReportTexts &texts = ReportTexts::current();
    PaintJob job(report_, device, options);
    int reported = 0;
    // The steps hold references to locals of paint(), so a runner must be done with them when it
    // returns.
    const JobSteps steps{[this, &job, &reported] {
                             const bool more = job.step();
                             // A step may paint nothing, for example for a page before the chosen
                             // range, so the callback runs only when the count has grown.
                             if (pageWritten_ && job.pagesPainted() > reported) {
                                 reported = job.pagesPainted();
                                 pageWritten_(reported);
                             }
                             return more;
                         },
                         [&job, &texts] { return texts.printingPage.arg(job.currentPage() + 1); }};
    const bool completed =
        stepRunner_ ? stepRunner_(steps, texts.printingTitle) : JobRunner::runToEnd(steps);
    // Ends painting after a cancelled run too; when a step throws, the destructor of PaintJob does
    // it.
    job.finish();
    return completed;
}

} // namespace zreport
