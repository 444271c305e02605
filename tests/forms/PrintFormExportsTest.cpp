// The report forms' export operations as the user meets them: the messages in order and with
// their exact texts, the workbook read back, the PDF device left set, and the ways of opening
// the spreadsheet tried in order with stand-in programs on the search path.
#include "forms/PrintFormExports.h"

#include "BoxRecorder.h"
#include "ExportFixture.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageDlgTexts.h"
#include "platform/xlsx/Workbook.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>

using zelta::PrintFormExports;
using ztest::BoxRecorder;
using ztest::SeenBox;
using ztest::XlsxReader;

namespace {

// The tests export the fixture's small table, or a one-row report, into a temporary folder and
// then compare two things: the message boxes that appeared and the file that was written. A
// BoxRecorder must exist before the export call, because the boxes are modal and its timer answers
// them while the call is still waiting. For opening the finished spreadsheet, shell scripts on a
// replaced PATH take the place of the real programs and leave their arguments in files, which show
// what was started and how.
const SeenBox kQuestion{QStringLiteral(".:: Processo Concluído ::."),
                        QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?")};
const SeenBox kCannotOpen{
    QStringLiteral(".:: Advertência ::."),
    QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                   "algum destes softwares estão instalado!")};

SeenBox information(const QString &text) {
    return {zui::MessageDlgTexts::current().information, text};
}
SeenBox overwriteQuestion() {
    return {zui::MessageDlgTexts::current().warning,
            QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo "
                           "existente?")};
}

// A file that cannot be opened reads as empty, so a missing export fails the content checks that
// follow.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PrintFormExportsTest : public ExportFixture {
protected:
    QWidget window;
    // Holds the address of window, which is declared before it and therefore outlives it.
    PrintFormExports exports{&window};
};

TEST_F(PrintFormExportsTest, SecondSpreadsheetHasTwoEmptySheetsAndNoEndsSilently) {
    openQuery();
    BoxRecorder boxes({zui::mrNo, zui::mrNo});
    exports.exportar_excel2(query, file("rel.xlsx"));
    // The second export to the same path replaces the file without an overwrite question: only the
    // two closing questions are recorded.
    exports.exportar_excel2(query, file("rel.xlsx"));

    EXPECT_EQ(boxes.seen(), (std::vector<SeenBox>{kQuestion, kQuestion}));
    const XlsxReader book(file("rel.xlsx"));
    EXPECT_EQ(book.sheetNames(),
              (QStringList{"Relatório", QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
    // The header takes the display label that openQuery sets on qtd, not the field name.
    EXPECT_EQ(book.cells(1)["B1"].value, "Quantidade");
}

TEST_F(PrintFormExportsTest, AnyFailureIsTheOneErrorMessage) {
    openQuery();
    BoxRecorder boxes;
    // The folder sem/pasta does not exist, so writing fails; this export turns the failure into a
    // message, whereas exportar_excel lets it out as an exception.
    EXPECT_NO_THROW(exports.exportar_excel2(query, file("sem/pasta/rel.xlsx")));
    EXPECT_EQ(boxes.seen(), std::vector<SeenBox>{information(QStringLiteral(
                                "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                "programa: Office ou OpenOffice."))});
}

// Stand-ins for the desktop's tools and LibreOffice, the only programs on the search path.
class OpenSpreadsheetTest : public PrintFormExportsTest {
protected:
    // The base class comes first because file() needs its temporary folder. From here on a program
    // looked up through PATH is found only if addProgram has created it.
    void SetUp() override {
        PrintFormExportsTest::SetUp();
        savedPath_ = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(file("bin")));
        qputenv("PATH", QFile::encodeName(file("bin")));
    }
    // The environment belongs to the whole process, so the old PATH must return before another
    // test runs.
    void TearDown() override { qputenv("PATH", savedPath_); }

    // A program that writes its arguments to `<name>.args` beside the test's files, or that
    // prints `output`. The file appears whole, by a rename, so it is never read half written.
    void addProgram(const QString &name, const QByteArray &output = {}) {
        const QString path = file("bin/" + name);
        const QByteArray args = QFile::encodeName(file(name)) + ".args";
        // A null output selects the script that records its arguments, and an empty one the script
        // that prints a blank line: the default {} is null, while "" is empty but not null. The mv
        // command needs its full path because the script inherits the replaced PATH; echo is built
        // into the shell.
        writeFile(path, "#!/bin/sh\n" + (output.isNull()
                                             ? "echo \"$@\" > '" + args + ".part' && /bin/mv '" +
                                                   args + ".part' '" + args + "'\n"
                                             : "echo '" + output + "'\n"));
        // The file was created as plain data and cannot be started until it has the execute
        // permission.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments a stand-in was started with, once it has run; empty when it never ran.
    QString argumentsOf(const QString &name) {
        // The started program may still be running when the export returns, so its file is awaited
        // for up to five seconds, checked every 20 milliseconds.
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(file(name + ".args")) && clock.elapsed() < 5000) {
            QThread::msleep(20);
        }
        // Trimming removes the line end that echo adds.
        return QString::fromUtf8(readAll(file(name + ".args"))).trimmed();
    }

private:
    QByteArray savedPath_;
};

TEST_F(OpenSpreadsheetTest, DesktopApplicationFirst) {
    addProgram("xdg-mime", "calc.desktop");
    addProgram("xdg-open");
    addProgram("libreoffice");
    openQuery();
    BoxRecorder boxes({zui::mrYes});
    exports.exportar_excel2(query, file("rel.xlsx"));
    EXPECT_EQ(boxes.seen(), std::vector<SeenBox>{kQuestion});
    EXPECT_EQ(argumentsOf("xdg-open"), file("rel.xlsx"));
    // Checked after the wait for xdg-open, so the export has long made its choice by then.
    EXPECT_FALSE(QFile::exists(file("libreoffice.args")));
}

TEST_F(OpenSpreadsheetTest, LibreOfficeWhenTheDesktopHasNoApplication) {
    addProgram("xdg-mime", ""); // knows no application for the type
    addProgram("xdg-open");
    // Only the name soffice exists here, while the previous test offered libreoffice; the program
    // must be found under this name too.
    addProgram("soffice");
    openQuery();
    BoxRecorder boxes({zui::mrYes});
    exports.exportar_excel2(query, file("rel.xlsx"));
    EXPECT_EQ(boxes.seen(), std::vector<SeenBox>{kQuestion});
    EXPECT_EQ(argumentsOf("soffice"), "--calc " + file("rel.xlsx"));
    EXPECT_FALSE(QFile::exists(file("xdg-open.args")));
}

TEST_F(OpenSpreadsheetTest, NeitherApplicationWarnsInsteadOfTheExportError) {
    openQuery();
    // One answer is planned for two boxes: Yes goes to the question, and the warning is closed by
    // its escape button. The program folder is empty, so nothing can be started.
    BoxRecorder boxes({zui::mrYes});
    exports.exportar_excel2(query, file("rel.xlsx"));
    EXPECT_EQ(boxes.seen(), (std::vector<SeenBox>{kQuestion, kCannotOpen}));
}

// A report with one text field over a one-row table. The report keeps a pointer to the table, so
// the table is declared first and destroyed last.
struct PdfSample {
    PdfSample()
        : table({{"LOTE", zreport::FieldType::String}}) {
        table.appendRow({QStringLiteral("L001")});
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(5);
        report.detail().addDBText("lote", "LOTE", {0, 0, 20, 4}, {});
        report.settings().output.showCancelDialog = false;
    }
    zreport::MemoryTable table;
    zreport::Report report;
};

TEST_F(PrintFormExportsTest, PdfWritesAndKeepsTheDevice) {
    PdfSample sample;
    BoxRecorder boxes;
    exports.exportar_pdf(sample.report, file("rel.pdf"));
    EXPECT_EQ(boxes.seen(),
              std::vector<SeenBox>{information(QStringLiteral("Relatório exportado com sucesso"))});
    EXPECT_TRUE(readAll(file("rel.pdf")).startsWith("%PDF"));
    // The export leaves its settings in the caller's report: device, file name and the suppressed
    // print dialog all remain after the call.
    EXPECT_EQ(sample.report.deviceType(), zreport::DeviceType::PDFFile);
    EXPECT_EQ(sample.report.settings().output.outputFileName, file("rel.pdf"));
    EXPECT_FALSE(sample.report.settings().output.showPrintDialog);
}

TEST_F(PrintFormExportsTest, PdfAsksBeforeOverwriting) {
    PdfSample sample;
    writeFile(file("rel.pdf"), "anterior");
    {
        // The inner scope ends this recorder before the next one starts; two living recorders
        // would both poll for the same box and compete to answer it.
        BoxRecorder boxes({zui::mrNo});
        exports.exportar_pdf(sample.report, file("rel.pdf"));
        EXPECT_EQ(boxes.seen(), std::vector<SeenBox>{overwriteQuestion()});
        EXPECT_EQ(readAll(file("rel.pdf")), "anterior");
        EXPECT_EQ(sample.report.deviceType(), zreport::DeviceType::Screen); // untouched on No
    }
    BoxRecorder boxes({zui::mrYes});
    exports.exportar_pdf(sample.report, file("rel.pdf"));
    EXPECT_EQ(boxes.seen(),
              (std::vector<SeenBox>{overwriteQuestion(), information(QStringLiteral(
                                                             "Relatório exportado com sucesso"))}));
    EXPECT_TRUE(readAll(file("rel.pdf")).startsWith("%PDF"));
}

TEST_F(PrintFormExportsTest, DirectWorkbookTypesTextsAndWidensColumns) {
    openQuery();
    BoxRecorder boxes;
    // The last argument limits the number of columns, and 0 exports all five.
    exports.exportar_excel(query, file("direto.xlsx"), 0);
    EXPECT_EQ(boxes.seen(),
              std::vector<SeenBox>{information(QStringLiteral("Relatório exportado com sucesso"))});

    const XlsxReader book(file("direto.xlsx"));
    EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    const auto cells = book.cells(1);
    // Each value's text decides its type under the pt-BR formats of the tests.
    const struct {
        const char *ref;
        const char *type;
        const char *value;
    } expected[] = {
        {"B1", "inlineStr", "Quantidade"},
        {"A2", "", "2.5"},                          // "2,5"
        {"D2", "inlineStr", "15/03/2023 12:00:00"}, // a time of day is no date
        {"E2", "inlineStr", "True"},                // the value, not the display text
        {"A4", "", "-1234.125"},                    // "-1234,125"
        {"C4", "inlineStr", "Acém \"A\""},
        {"D4", "", "45001"}, // "16/03/2023"
    };
    // An empty type marks a cell stored as a number. Of the two dates, 45001 has no time part and
    // becomes a number with a date format, while 45000.5 includes noon and stays text.
    for (const auto &e : expected) {
        SCOPED_TRACE(e.ref);
        EXPECT_EQ(cells[e.ref].type, e.type);
        EXPECT_EQ(cells[e.ref].value, e.value);
    }
    EXPECT_EQ(cells["D4"].format, "dd/mm/yyyy");
    EXPECT_FALSE(cells.contains("A3")); // null: empty text, no cell

    // Widths in characters; the file stores each plus a 5-pixel padding at 7 pixels a character.
    const auto widths = book.columnWidths(1);
    // For example, "-1234,125" has 9 characters: 9 + 10 + 5/7 gives about 19.71. In these columns
    // a longest text from a record gets 10 extra characters, and one from the header gets 3.
    const double padding = 5.0 / 7;
    EXPECT_NEAR(widths.value(1), 9 + 10 + padding, 0.01);  // "-1234,125" exceeds 8.43
    EXPECT_NEAR(widths.value(2), 10 + 3 + padding, 0.01);  // "Quantidade" exceeds 8.43
    EXPECT_NEAR(widths.value(4), 19 + 10 + padding, 0.01); // the date with its time
    // The default of 8.43 plus the padding is about 9.14, so 9.2 admits a column left at its
    // default, whether or not the file states its width.
    for (int column : {3, 5}) {                            // nothing longer than 8.43
        EXPECT_TRUE(!widths.contains(column) || widths.value(column) < 9.2) << column;
    }
}

TEST_F(PrintFormExportsTest, DirectWorkbookLimitsColumnsAndAsksBeforeOverwriting) {
    openQuery();
    writeFile(file("direto.xlsx"), "anterior");
    {
        BoxRecorder boxes({zui::mrNo});
        exports.exportar_excel(query, file("direto.xlsx"), 2);
        EXPECT_EQ(boxes.seen(), std::vector<SeenBox>{overwriteQuestion()});
        EXPECT_EQ(readAll(file("direto.xlsx")), "anterior");
    }
    BoxRecorder boxes({zui::mrYes});
    exports.exportar_excel(query, file("direto.xlsx"), 2);
    const auto cells = XlsxReader(file("direto.xlsx")).cells(1);
    // Two columns remain, and row 3 is absent because it is the record of nulls.
    EXPECT_EQ(cells.keys(), (QStringList{"A1", "A2", "A4", "B1", "B2", "B4"}));
}

TEST_F(PrintFormExportsTest, DirectWorkbookOfNoRecordsHasNoHeaderAndErrorsAreRaised) {
    openQuery(true);
    {
        BoxRecorder boxes;
        exports.exportar_excel(query, file("vazio.xlsx"), 0);
        // Without records even the header row is left out, though the file is still a readable
        // workbook.
        EXPECT_TRUE(XlsxReader(file("vazio.xlsx")).cells(1).isEmpty());
    }
    BoxRecorder boxes;
    EXPECT_THROW(exports.exportar_excel(query, file("sem/pasta/vazio.xlsx"), 0), zxlsx::Error);
    // The error goes to the caller alone, with no message box shown besides.
    EXPECT_TRUE(boxes.seen().empty());
}

} // namespace
