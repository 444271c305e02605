// Report to printer.
#include "platform/reportui/PrinterDevice.h"

#include "platform/report/OutputJob.h"
#include "platform/report/PaintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTexts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace zreport {

PrinterDevice::PrinterDevice(Report &report)
    : report_(report)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const PageSetup &setup = report.settings().page;
    const QString &name = setup.printerName;
    if (!name.isEmpty() && name.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0) {
        printer_->setPrinterName(name);
    }
    // Printers know standard sheets: a size within a few points of one is that sheet.
    printer_->setPageSize(
        QPageSize(QSizeF(setup.paperWidthMm, setup.paperHeightMm), QPageSize::Millimeter));
    printer_->setPageOrientation(setup.orientation == Orientation::Portrait
                                     ? QPageLayout::Portrait
                                     : QPageLayout::Landscape);
    printer_->setFullPage(true); // primitives carry the margins themselves
    printer_->setDuplex(setup.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer_->setDocName(report.settings().output.documentName);
}

PrinterDevice::~PrinterDevice() = default;

bool PrinterDevice::print(OutputJob &job, QWidget *dialogParent) {
    const OutputSettings &output = report_.settings().output;
    if (output.showPrintDialog) {
        QPrintDialog dialog(printer_.get(), dialogParent);
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
            QAbstractPrintDialog::PrintShowPageSize;
        if (output.allowFileOutput) {
            options |= QAbstractPrintDialog::PrintToFile;
        }
        dialog.setOptions(options);
        // The page count is known only after the run; any page number may be asked for.
        dialog.setMinMax(1, 9999);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
    }
    if (printer_->outputFormat() == QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinters().isEmpty()) {
        throw ReportError(ReportTexts::current().noPrinter);
    }

    PaintOptions options;
    if (printer_->printRange() == QPrinter::PageRange) {
        options.range.from = printer_->fromPage();
        options.range.to = printer_->toPage();
    }
    // The printer makes copies itself when it can; otherwise uncollated copies repeat each
    // page and collated ones repeat the run.
    if (!printer_->supportsMultipleCopies() && printer_->copyCount() > 1) {
        if (printer_->collateCopies()) {
            options.collatedCopies = printer_->copyCount();
        } else {
            options.copiesPerPage = printer_->copyCount();
        }
    }
    return job.paint(*printer_, options);
}

} // namespace zreport
