// The output job: PDF written by the engine alone with the page callback, the screen and the
// printer refused in plain words when the program gave no handler, and handlers that decide
// the outcome (a cancelled device is not a success).
#include "platform/report/OutputJob.h"

#include "ReportTestSupport.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Runs an output job end to end for one small report and checks what comes out. Each test builds a
// fresh report, sets its device type and output options, creates the job over it, registers
// callbacks and only then calls run. The outcome comes back as the return value of run, or as a
// ReportError when the device has no handler. The callbacks write into locals of the test by
// reference, so those locals must outlive the job.
struct Rows : NumberLines {
    Rows()
        : NumberLines(25) { // 3 pages
        // Both expected refusal messages quote this name, so changing it here breaks that test.
        report.setName(QStringLiteral("Linhas"));
    }
};

} // namespace

TEST(OutputJob, WritesThePdfFileAndCallsBackForEveryPage) {
    QTemporaryDir dir;
    Rows rows;
    rows.report.settings().output.outputFileName = dir.filePath("linhas.pdf");
    rows.report.setDeviceType(DeviceType::PDFFile);
    OutputJob job(rows.report);
    std::vector<int> written;
    job.setPageWritten([&](int pages) { written.push_back(pages); });
    ASSERT_TRUE(job.run());
    // The callback gets the running count of pages, not a page index from zero: 25 rows give 1, 2,
    // 3.
    EXPECT_EQ(written, (std::vector<int>{1, 2, 3}));
    QFile file(dir.filePath("linhas.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

TEST(OutputJob, ScreenAndPrinterNeedAHandlerFromTheProgram) {
    struct Case {
        DeviceType device;
        const char *message;
    };
    const Case cases[] = {
        {DeviceType::Screen, "O relatório \"Linhas\" não tem visualizador neste programa; "
                             "gere-o em arquivo PDF."},
        {DeviceType::Printer, "Este programa não imprime em impressora; gere o relatório "
                              "\"Linhas\" em arquivo PDF."},
    };
    for (const Case &c : cases) {
        Rows rows;
        rows.report.setDeviceType(c.device);
        OutputJob job(rows.report);
        try {
            job.run();
            // Reached only if run returns instead of throwing; otherwise a missing error would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << Report::deviceTypeName(c.device).toStdString();
        } catch (const ReportError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(OutputJob, HandlersGetTheJobAndDecideTheOutcome) {
    Rows rows;
    rows.report.setDeviceType(DeviceType::Printer);
    OutputJob job(rows.report);
    std::vector<DeviceType> called;
    job.setScreen([&](OutputJob &j) {
        EXPECT_EQ(&j, &job);
        called.push_back(DeviceType::Screen);
        return true;
    });
    job.setPrinter([&](OutputJob &) {
        called.push_back(DeviceType::Printer);
        return false; // the user closed the print dialog
    });
    EXPECT_FALSE(job.run());
    // The argument overrides the device type stored in the report, which is still Printer, so the
    // same job now calls the screen handler.
    EXPECT_TRUE(job.run(DeviceType::Screen));
    EXPECT_EQ(called, (std::vector<DeviceType>{DeviceType::Printer, DeviceType::Screen}));
}

TEST(OutputJob, AStepRunnerThatCancelsLeavesNoFile) {
    QTemporaryDir dir;
    Rows rows;
    const QString name = dir.filePath("cancelado.pdf");
    rows.report.settings().output.outputFileName = name;
    rows.report.setDeviceType(DeviceType::PDFFile);
    OutputJob job(rows.report);
    int steps = 0;
    // The runner drives the work itself, and its false return becomes the result of run, even
    // though one step was already done.
    job.setStepRunner([&](const JobSteps &work, const QString &) {
        work.step(); // one page, then the user cancels
        ++steps;
        return false;
    });
    EXPECT_FALSE(job.run());
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(QFile::exists(name));
}
