// PDF device, read back with poppler's tools: texts where the layout put them, font subsets
// embedded, the exact page size, the same bytes for the same input, and no file left behind by
// a cancelled or failed run.
#include "platform/report/PdfDevice.h"

#include "ReportTestSupport.h"
#include "platform/report/OutputJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/Units.h"
#include "platform/reportui/WidgetDevices.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Writes reports to PDF through an output job and inspects the files from outside, by running
// pdftotext, pdffonts and pdfinfo and parsing what they print. The positions found are compared
// with the primitives of the layout, both in millimetres from the sheet's top left corner. The
// sample report, the process runner and the file helpers are shared by the tests, and each test
// writes into its own temporary directory. The last test starts from an existing file and checks
// that a cancelled run and a throwing run both keep its content.
struct ToolResult {
    QString out;
    QString err;
    int exitCode;
};

ToolResult runTool(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    // Blocks for up to 60000 ms, because both streams and the exit code are read in one go
    // afterwards.
    process.waitForFinished(60000);
    return {QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), process.exitCode()};
}

struct Word {
    QString text;
    double xMinMm, yMinMm, xMaxMm;
    int page;
};

// Words of `pdftotext -bbox`, positions converted to millimetres.
std::vector<Word> readWords(const QString &file) {
    const ToolResult result = runTool("pdftotext", {"-bbox", file, "-"});
    EXPECT_EQ(result.err, QString()) << "poppler complained about the file";
    static const QRegularExpression pageTag(R"(<page )");
    // Only four groups are captured: xMin, yMin, xMax and the text. yMax is matched without a
    // group, so adding one would shift the text from group 4.
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    int page = 0;
    for (const QString &line : result.out.split('\n')) {
        if (line.contains(pageTag)) {
            // The page is counted from the tags in order of appearance; the first tag gives 1,
            // which matches the numbering of Page::number.
            ++page;
        }
        const auto m = word.match(line);
        if (m.hasMatch()) {
            words.push_back({m.captured(4), pointsToMm(m.captured(1).toDouble()),
                             pointsToMm(m.captured(2).toDouble()),
                             pointsToMm(m.captured(3).toDouble()), page});
        }
    }
    return words;
}

// A two-page report on the A4 sheet of the system's layouts, with texts in both styles.
struct SampleReport {
    SampleReport()
        : table({{"LOT", FieldType::String}, {"WEIGHT", FieldType::Float}}) {
        for (int i = 1; i <= 60; ++i) {
            // Row 1 is L001 with 1000.5, which the display format turns into the 1.000,500
            // searched for later. The lots have no spaces, so each stays one word in the extracted
            // text.
            table.appendRow({QStringLiteral("L%1").arg(i, 3, 10, QChar('0')), i * 1000.5});
        }
        PageSetup &page = report.settings().page;
        page.paperWidthMm = 210.079;
        page.paperHeightMm = 297.127;
        report.pipeline().setDataSource(&table);
        report.settings().output.documentName = "Sample";
        report.pageHeader().setHeight(20);
        report.pageHeader().addLabel("title", "ANEXO", {32.808, 0.794, 129.911, 5.821},
                                     arial(12, true), Alignment::Center);
        // 60 rows of 5.821 mm need 349.26 mm, more than one sheet of 297.127 mm holds, so the
        // report runs on to a second page.
        report.detail().setHeight(5.821);
        report.detail().addRectangle("cell", {0, 0, 40, 5.821});
        report.detail().addDBText("lot", "LOT", {0.529, 0.795, 19.579, 3.969}, arial(6, true),
                                  Alignment::Center);
        report.detail()
            .addDBText("weight", "WEIGHT", {20, 0.795, 17.201, 3.969}, arial(6), Alignment::Right)
            .setDisplayFormat("#,##0.000");
        report.pageFooter().setHeight(6.615);
        report.pageFooter().addLabel("pg", "Página", {186.807, 0.265, 6.35, 2.645}, arial(6));
    }
    MemoryTable table;
    Report report;
};

// Drops the whole date entry, the one part allowed to differ between two runs. Latin-1 maps every
// byte to one character and back, so the binary streams survive the trip through QString
// unchanged.
QByteArray withoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(R"(/CreationDate \(D:[0-9Z+\-']*\))");
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// A file that cannot be opened reads as empty, so a caller comparing two files must first check
// that one has content.
QByteArray readFile(const QString &name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `report` to `file` through an output job; with widgets, under the cancel dialog.
bool writePdf(Report &report, const QString &file, bool withWidgets = false) {
    report.settings().output.outputFileName = file;
    report.settings().output.showCancelDialog = withWidgets;
    report.setDeviceType(DeviceType::PDFFile);
    // The job lives for this call only, while the file name, dialog flag and device type stay in
    // the report. A ReportError thrown by run passes through to the caller.
    OutputJob job(report);
    if (withWidgets) {
        // The handlers must be in place before run, which is where the job uses them.
        WidgetDevices::install(job, nullptr);
    }
    return job.run();
}

} // namespace

TEST(PdfDevice, TextsLandWhereTheLayoutPutThem) {
    QTemporaryDir dir;
    SampleReport sample;
    const QString file = dir.filePath("sample.pdf");
    ASSERT_TRUE(writePdf(sample.report, file));

    // The layout is generated a second time here, so the comparison relies on the same report
    // giving the same pages on every run.
    const auto pages = generateAll(sample.report);
    const auto words = readWords(file);
    ASSERT_EQ(pages.size(), 2u);
    int checked = 0;
    for (const Page &page : pages) {
        for (const Primitive &p : page.items) {
            // Shapes such as the cell rectangle are no text, and pdftotext splits a text with
            // spaces into several words, so neither has a single word to match.
            if (p.kind != PrimitiveKind::Text || p.text.contains(' ')) {
                continue;
            }
            // The page is part of the match because the title and the footer label repeat on both
            // pages. The 1 mm window is narrower than the row height of 5.821 mm, so a
            // neighbouring row cannot match; the tight 0.1 mm checks follow.
            auto found = std::find_if(words.begin(), words.end(), [&](const Word &w) {
                return w.page == page.number && w.text == p.text && std::abs(w.yMinMm - p.y) < 1;
            });
            ASSERT_NE(found, words.end()) << p.text.toStdString() << " on page " << page.number;
            EXPECT_NEAR(found->xMinMm, p.x, 0.1) << p.text.toStdString();
            EXPECT_NEAR(found->yMinMm, p.y, 0.1) << p.text.toStdString();
            EXPECT_NEAR(found->xMaxMm - found->xMinMm, p.w, 0.1) << p.text.toStdString();
            ++checked;
        }
    }
    // 4 + 120 = 124. Without this count the loop could skip every primitive and still pass.
    EXPECT_EQ(checked, 2 * 2 + 60 * 2); // title and footer on each page, two texts per row
    // Spot checks against the model itself: the margin plus the box.
    const auto title =
        std::find_if(words.begin(), words.end(), [](const Word &w) { return w.text == "ANEXO"; });
    ASSERT_NE(title, words.end());
    // The centre of the word must be the centre of its box: 6.35 + 32.808 + 64.9555 = 104.1135 mm.
    EXPECT_NEAR((title->xMinMm + title->xMaxMm) / 2, 6.35 + 32.808 + 129.911 / 2, 0.1); // centred
    EXPECT_NEAR(title->yMinMm, 6.35 + 0.794, 0.1);
    const auto weight = std::find_if(words.begin(), words.end(),
                                     [](const Word &w) { return w.text == "1.000,500"; });
    ASSERT_NE(weight, words.end());
    // The right edge of the box is at 43.551 mm; the left edge of the word depends on the width of
    // its digits.
    EXPECT_NEAR(weight->xMaxMm, 6.35 + 20 + 17.201, 0.1); // right-aligned
}

TEST(PdfDevice, FontsAreEmbeddedSubsetsAndThePageSizeIsExact) {
    QTemporaryDir dir;
    SampleReport sample;
    const QString file = dir.filePath("fonts.pdf");
    ASSERT_TRUE(writePdf(sample.report, file));

    const ToolResult fonts = runTool("pdffonts", {file});
    EXPECT_EQ(fonts.err, QString());
    // The first two lines of pdffonts are the column titles and a rule of dashes, so the fonts
    // start at the third.
    const QStringList rows = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 2) << fonts.out.toStdString(); // regular and bold
    // Six capitals and a plus sign are the PDF prefix for a subset font. The three yes columns are
    // embedded, subset and Unicode map.
    static const QRegularExpression subset(
        R"(^[A-Z]{6}\+LiberationSans(-Bold)?\s.*\byes\s+yes\s+yes\b)");
    for (const QString &row : rows) {
        EXPECT_TRUE(subset.match(row).hasMatch()) << row.toStdString();
    }

    const ToolResult info = runTool("pdfinfo", {file});
    EXPECT_EQ(info.err, QString());
    static const QRegularExpression size(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)");
    const auto m = size.match(info.out);
    ASSERT_TRUE(m.hasMatch()) << info.out.toStdString();
    // 210.079 mm at 72 points per 25.4 mm is about 595.5 points, and the height comes to about
    // 842.25.
    EXPECT_NEAR(m.captured(1).toDouble(), mmToPoints(210.079), 0.01);
    EXPECT_NEAR(m.captured(2).toDouble(), mmToPoints(297.127), 0.01);
    EXPECT_TRUE(info.out.contains(QRegularExpression(R"(Pages:\s+2\b)")));
    EXPECT_TRUE(info.out.contains(QRegularExpression(R"(Title:\s+Sample\b)")));
}

TEST(PdfDevice, SameInputGivesTheSameBytesApartFromTheCreationDate) {
    QTemporaryDir dir;
    SampleReport sample;
    ASSERT_TRUE(writePdf(sample.report, dir.filePath("a.pdf")));
    // The same report object is written twice, so state left over from the first run would also
    // show up as a difference.
    ASSERT_TRUE(writePdf(sample.report, dir.filePath("b.pdf")));
    const QByteArray a = readFile(dir.filePath("a.pdf"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(withoutCreationDate(a), withoutCreationDate(readFile(dir.filePath("b.pdf"))));
}

TEST(PdfDevice, CancelledOrFailedRunLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString file = dir.filePath("keep.pdf");
    {
        // The inner block closes the file, so its content is on disk before the job starts.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    MemoryTable table({{"N", FieldType::Integer}});
    for (int i = 0; i < 20000; ++i) { // hundreds of pages: far more than one slice of work
        table.appendRow({i});
    }
    Report report;
    report.pipeline().setDataSource(&table);
    report.detail().setHeight(5);
    report.detail().addDBText("n", "N", {0, 0, 20, 4}, arial(8));

    bool clicked = false;
    // Queued before the run because writePdf blocks. The timer fires once the event loop of the
    // modal cancel dialog is turning, and finds the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            if (auto *cancel = dialog->findChild<QPushButton *>("cancelButton")) {
                cancel->click();
                clicked = true;
            }
        }
    });
    EXPECT_FALSE(writePdf(report, file, true));
    // Proves that the false result came with a real click on the dialog.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(readFile(file), "old");

    int rows = 0;
    // Set only after the cancelled run, so the counter starts with the second one. The throw comes
    // at row 100, when the run is well under way.
    report.detail().setBeforePrint([&](const RowView &, Band &) {
        if (++rows == 100) {
            throw ReportError("broken row");
        }
    });
    EXPECT_THROW(writePdf(report, file), ReportError);
    EXPECT_EQ(readFile(file), "old");
}
