// Printer device: straight to the printer (here a PDF file) when the report's print dialog is
// off, page ranges and copies, and nothing printed when the user closes the dialog.
#include "platform/reportui/PrinterDevice.h"

#include "ReportTestSupport.h"
#include "platform/report/OutputJob.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Prints a four-page report through the printer device into PDF files and counts their pages with
// pdfinfo. Each case configures the device's QPrinter first, then creates an output job and hands
// it to print, whose result tells whether anything was printed. The cancel dialog is off, so the
// print dialog is the one dialog these tests deal with.
struct Rows : NumberLines {
    Rows()
        : NumberLines(40) { // 4 pages
        report.settings().output.showCancelDialog = false;
    }
};

// Gives -1 when the output has no page count, which no expected value can equal.
int pdfPages(const QString &file) {
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))")
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(PrinterDevice, PrintsWithoutDialogWithRangesAndCopies) {
    struct Case {
        const char *name;
        int from, to, copies;
        int pages;
    };
    // A from of 0 sets no range. The range 3 to 99 goes past the end and yields pages 3 and 4,
    // while two copies of four pages give 8.
    const Case cases[] = {
        {"all", 0, 0, 1, 4},
        {"pages 2 to 3", 2, 3, 1, 2},
        {"from 3 on", 3, 99, 1, 2},
        {"two uncollated copies", 0, 0, 2, 8}, // a PDF printer cannot copy: each page twice
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        Rows rows;
        rows.report.settings().output.showPrintDialog = false;
        PrinterDevice device(rows.report);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        // An output file name makes QPrinter write a PDF instead of using a real printer.
        device.printer().setOutputFileName(file);
        if (c.from > 0) {
            device.printer().setPrintRange(QPrinter::PageRange);
            device.printer().setFromTo(c.from, c.to);
        }
        device.printer().setCopyCount(c.copies);
        device.printer().setCollateCopies(false);
        OutputJob job(rows.report);
        ASSERT_TRUE(device.print(job)) << c.name;
        EXPECT_EQ(pdfPages(file), c.pages) << c.name;
    }
}

TEST(PrinterDevice, ClosingThePrintDialogPrintsNothing) {
    Rows rows;
    rows.report.settings().output.showPrintDialog = true;
    PrinterDevice device(rows.report);
    QTemporaryDir dir;
    const QString file = dir.filePath("never.pdf");
    device.printer().setOutputFileName(file);
    bool sawDialog = false;
    // Must be queued before print, which blocks inside the dialog until it is rejected.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            sawDialog = true;
            dialog->reject();
        }
    });
    OutputJob job(rows.report);
    EXPECT_FALSE(device.print(job));
    // Without this check, a print that returned false before showing the dialog would pass too.
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(QFile::exists(file));
}
