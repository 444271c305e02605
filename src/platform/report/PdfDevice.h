// The PDFFile device: writes a report to a PDF file through QPdfWriter at 2540 dpi (one
// device pixel per layout unit, so pages paint without a transform), with the exact page size,
// font subsets embedded and the report's document name as title. Pages stream to the file as
// they are laid out; the file replaces an existing one only when the run completes, so a
// cancelled or failed run leaves nothing half-written.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zreport {

class Report;

class PdfDevice {
public:
    explicit PdfDevice(Report &report)
        : report_(report) {}

    // Returns false when the user cancelled. `showCancelDialog` shows progress with a cancel
    // button; without it the run blocks under the wait cursor.
    bool print(const QString &fileName, bool showCancelDialog, QWidget *dialogParent = nullptr);

    // Called after each page is written, with its number.
    void setPageWritten(std::function<void(int page)> handler) {
        pageWritten_ = std::move(handler);
    }

private:
    Report &report_;
    std::function<void(int)> pageWritten_;
};

} // namespace zreport
