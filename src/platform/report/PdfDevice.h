// The PDFFile device: writes a report to the file of its output settings through QPdfWriter at
// 2540 dpi (one device pixel per layout unit, so pages paint without a transform), with the
// exact page size, font subsets embedded and the report's document name as title. Pages stream
// to the file as they are laid out; the file replaces an existing one only when the run
// completes, so a cancelled or failed run leaves nothing half-written.
#pragma once

namespace zreport {

class OutputJob;
class Report;

class PdfDevice {
public:
    explicit PdfDevice(Report &report)
        : report_(report) {}

    // Paints through `job` (its step runner and page callback). Returns false when the user
    // cancelled.
    bool print(OutputJob &job);

private:
    Report &report_;
};

} // namespace zreport
