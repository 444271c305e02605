// The Printer device: prints a report on a QPrinter set up from the report's page settings
// (paper, orientation, printer, duplex, document name). When the report's print dialog is on
// the user first chooses printer, page range and copies, or printing to a file when the
// report allows file output; when it is off the report goes straight to the printer.
#pragma once

#include <QPrinter>

#include <memory>

class QWidget;

namespace zreport {

class OutputJob;
class Report;

class PrinterDevice {
public:
    explicit PrinterDevice(Report &report);
    ~PrinterDevice();

    // The printer, set up from the report; a caller may adjust it before print().
    QPrinter &printer() { return *printer_; }

    // Paints through `job` (its step runner and page callback). Returns false when the user
    // closed the print dialog or cancelled the printing.
    bool print(OutputJob &job, QWidget *dialogParent = nullptr);

private:
    Report &report_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace zreport
