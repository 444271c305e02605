// One run of a report to the device its device type names: the only way a report leaves the
// program. The engine writes PDF files itself. The screen and the printer need windows, which
// the engine has none of: a program with windows gives the job handlers for them (the widget
// side installs the printer and the cancel dialog; the screen is a viewer the caller owns), and
// a program without them is told so in plain words instead of depending on widgets.
#pragma once

#include "platform/report/JobRunner.h"
#include "platform/report/ReportSettings.h"

#include <functional>

class QPagedPaintDevice;

namespace zreport {

class Report;
struct PaintOptions;

class OutputJob {
public:
    // Sends the job's report to one device; false when the user cancelled.
    using DeviceHandler = std::function<bool(OutputJob &job)>;

    explicit OutputJob(Report &report);
    OutputJob(const OutputJob &) = delete;
    OutputJob &operator=(const OutputJob &) = delete;

    Report &report() const { return report_; }

    void setScreen(DeviceHandler handler) { screen_ = std::move(handler); }
    void setPrinter(DeviceHandler handler) { printer_ = std::move(handler); }
    // How paged devices run their steps; by default to the end, without any window.
    void setStepRunner(StepRunner runner) { stepRunner_ = std::move(runner); }
    // Called after each page reaches a paged device, with the number of pages painted so far.
    void setPageWritten(std::function<void(int pages)> handler) {
        pageWritten_ = std::move(handler);
    }

    // To the report's device, or to `device` for this run only. False when the user cancelled;
    // errors are exceptions (ReportError when the program has no handler for the device).
    bool run();
    bool run(DeviceType device);

    // For devices: lays the report out and paints it onto `device` page by page through the
    // step runner, calling the page callback. False when the user cancelled.
    bool paint(QPagedPaintDevice &device, const PaintOptions &options);

private:
    Report &report_;
    DeviceHandler screen_;
    DeviceHandler printer_;
    StepRunner stepRunner_;
    std::function<void(int)> pageWritten_;
};

} // namespace zreport
