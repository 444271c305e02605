// The export workbook read back from the archive: sheet names, the header of display names,
// each cell's type, value and date format, nulls as 0, the header alone for an empty query,
// the target untouched when writing fails, progress, and LibreOffice reading the file.
#include "forms/QuerySpreadsheet.h"

#include "ExportFixture.h"
#include "platform/xlsx/Workbook.h"
#include "support/XlsxReader.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <utility>
#include <vector>

using zelta::QuerySpreadsheet;
using ztest::XlsxReader;

namespace {

class QuerySpreadsheetTest : public ExportFixture {};

struct ExpectedCell {
    const char *ref;
    const char *type; // "" = number
    QString value;
    const char *format;
};

TEST_F(QuerySpreadsheetTest, HeaderAndTypedCells) {
    openQuery();
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    xls.save(query);

    const XlsxReader book(file("out.xlsx"));
    EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Relatório")});
    const auto cells = book.cells(1);
    const ExpectedCell expected[] = {
        // Header: display names, the label where one is set.
        {"A1", "inlineStr", "peso", ""},
        {"B1", "inlineStr", "Quantidade", ""},
        {"C1", "inlineStr", "nome", ""},
        {"D1", "inlineStr", "data", ""},
        {"E1", "inlineStr", "ativo", ""},
        {"A2", "", "2.5", ""},
        {"B2", "", "7", ""},
        {"C2", "inlineStr", "Picanha", ""},
        {"D2", "", "45000.5", "dd/mm/yyyy hh:mm:ss"}, // the serial date as it is
        {"E2", "inlineStr", "Sim", ""},               // Boolean: display text
        // Nulls: 0 for numbers and dates, nothing for texts.
        {"A3", "", "0", ""},
        {"B3", "", "0", ""},
        {"D3", "", "0", "dd/mm/yyyy"},
        {"A4", "", "-1234.125", ""},
        {"B4", "", "0", ""},
        {"C4", "inlineStr", "Acém \"A\"", ""},
        {"D4", "", "45001", "dd/mm/yyyy"},
        {"E4", "inlineStr", "Não", ""},
    };
    for (const ExpectedCell &e : expected) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(cells.contains(e.ref));
        const ztest::XlsxCell &c = cells[e.ref];
        EXPECT_EQ(c.type, e.type);
        EXPECT_EQ(c.value, e.value);
        EXPECT_EQ(c.format, e.format);
    }
    // A null text or Boolean is an empty cell, which the format writes as no cell at all.
    for (const char *ref : {"C3", "E3"}) {
        EXPECT_TRUE(!cells.contains(ref) || cells[ref].value.isEmpty()) << ref;
    }
    EXPECT_FALSE(cells.contains("A5")); // three records, three rows
    EXPECT_EQ(query.currentRow(), 0);   // the cursor stayed where it was
}

TEST_F(QuerySpreadsheetTest, AddedWorksheetsFollowEmpty) {
    openQuery();
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    xls.addWorksheet();
    xls.addWorksheet();
    xls.save(query);

    const XlsxReader book(file("out.xlsx"));
    EXPECT_EQ(book.sheetNames(),
              (QStringList{"Relatório", QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
    EXPECT_EQ(book.cells(1).size(), 5 * 4 - 2);
    EXPECT_TRUE(book.cells(2).isEmpty());
    EXPECT_TRUE(book.cells(3).isEmpty());
}

TEST_F(QuerySpreadsheetTest, EmptyQueryGivesTheHeaderOnly) {
    openQuery(true);
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    xls.save(query);

    const auto cells = XlsxReader(file("out.xlsx")).cells(1);
    EXPECT_EQ(cells.keys(), (QStringList{"A1", "B1", "C1", "D1", "E1"}));
}

TEST_F(QuerySpreadsheetTest, FailureLeavesTheTargetAsItWas) {
    // A text longer than a cell holds fails on the last row, after the others were written.
    exec(QStringLiteral("insert into v (nome) values ('%1')")
             .arg(QString(zxlsx::Workbook::kMaxTextLength + 1, u'x')));
    openQuery();
    {
        QFile old(file("out.xlsx"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("planilha anterior");
    }
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    EXPECT_THROW(xls.save(query), zxlsx::Error);

    QFile old(file("out.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "planilha anterior");
    EXPECT_EQ(filesBesideDatabase(), QStringList{QStringLiteral("out.xlsx")});

    xls.setFileName(file("sem/pasta/out.xlsx"));
    EXPECT_THROW(xls.save(query), zxlsx::Error);
}

TEST_F(QuerySpreadsheetTest, ProgressCountsTheRows) {
    exec("insert into v (qtd) with recursive n(x) as (select 1 union all select x + 1 from n"
         " where x < 1197) select x from n");
    openQuery();
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    std::vector<std::pair<int, int>> calls;
    xls.save(query, [&calls](int done, int total) { calls.emplace_back(done, total); });

    const std::vector<std::pair<int, int>> expected{{500, 1200}, {1000, 1200}, {1200, 1200}};
    EXPECT_EQ(calls, expected);
    const auto cells = XlsxReader(file("out.xlsx")).cells(1);
    EXPECT_EQ(cells["B1201"].value, "1197"); // the last record on the last row
}

// The file as another spreadsheet program reads it: LibreOffice converts it to CSV.
TEST_F(QuerySpreadsheetTest, LibreOfficeReadsTheWorkbook) {
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    }
    if (office.isEmpty()) {
        GTEST_SKIP() << "LibreOffice is not installed (Debian's libreoffice-calc-nogui)";
    }
    openQuery();
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    xls.save(query);

    QProcess convert;
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + file("profile"),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                           QStringLiteral("--outdir"), file("csv"), file("out.xlsx")});
    ASSERT_TRUE(convert.waitForFinished(180000));
    QFile csv(file("csv/out.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << convert.readAllStandardError().toStdString();
    // Dates as their formats show them; numbers as LibreOffice's default locale writes them.
    EXPECT_EQ(
        QString::fromUtf8(csv.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QStringLiteral("peso,Quantidade,nome,data,ativo\n"
                       "2.5,7,Picanha,15/03/2023 12:00:00,Sim\n"
                       "0,0,,30/12/1899,\n"
                       "-1234.125,0,\"Acém \"\"A\"\"\",16/03/2023,Não\n"));
}

} // namespace
