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
#include <QTemporaryDir>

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
    // The writing stops half way (here from the progress call, after 500 rows were written).
    exec("insert into v (qtd) with recursive n(x) as (select 1 union all select x + 1 from n"
         " where x < 600) select x from n");
    openQuery();
    {
        QFile old(file("out.xlsx"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("planilha anterior");
    }
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    EXPECT_THROW(xls.save(query, [](int, int) { throw zxlsx::Error("interrompida"); }),
                 zxlsx::Error);

    QFile old(file("out.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "planilha anterior");
    EXPECT_EQ(filesBesideDatabase(), QStringList{QStringLiteral("out.xlsx")});

    xls.setFileName(file("sem/pasta/out.xlsx"));
    EXPECT_THROW(xls.save(query), zxlsx::Error);
}

// A text longer than a cell holds is cut to the format's limit, never between the halves of a
// surrogate pair, and nothing else is lost; the cells cut are named.
TEST_F(QuerySpreadsheetTest, TextsPastTheCellLimitAreCutAndNamed) {
    const int limit = zxlsx::Workbook::kMaxTextLength;
    const QString pair = QStringLiteral("\U0001F969"); // two UTF-16 units
    exec(QStringLiteral("insert into v (qtd, nome) values (1, '%1')")
             .arg(QString(limit + 10, u'x')));
    exec(QStringLiteral("insert into v (qtd, nome) values (2, '%1')")
             .arg(QString(limit - 1, u'y') + pair + QStringLiteral("z")));
    exec(QStringLiteral("insert into v (qtd, nome) values (3, '%1')").arg(QString(limit, u'w')));
    openQuery();
    QuerySpreadsheet xls;
    xls.setFileName(file("out.xlsx"));
    EXPECT_EQ(xls.save(query), (QStringList{"C5", "C6"}));
    EXPECT_EQ(
        QuerySpreadsheet::cutMessage(2),
        QStringLiteral("Textos com mais de 32.767 caracteres foram cortados em 2 célula(s)."));

    const auto cells = XlsxReader(file("out.xlsx")).cells(1);
    EXPECT_EQ(cells["C5"].value, QString(limit, u'x'));
    EXPECT_EQ(cells["C6"].value, QString(limit - 1, u'y')) << "the pair would pass the limit";
    EXPECT_EQ(cells["C7"].value, QString(limit, u'w')) << "at the limit: whole";
    EXPECT_EQ(cells["B7"].value, QStringLiteral("3"));
}

TEST(WorkbookDates, SerialsFollowTheFormatsCalendarAndEarlierDatesAreText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xlsx"));
    struct Case {
        const char *ref;
        zelta::DateTime value; // days since 30/12/1899
        const char *type;      // "" = number
        const char *written;
    };
    const Case cases[] = {
        {"A1", 0, "", "0"},                      // a null date
        {"A2", 1, "inlineStr", "31/12/1899"},    // before the format's first day
        {"A3", -400, "inlineStr", "25/11/1898"}, // long before
        {"A4", 2, "", "1"},                      // 01/01/1900
        {"A5", 60, "", "59"},                    // 28/02/1900
        {"A6", 60.75, "", "59.75"},              // with its time of day
        {"A7", 61, "", "61"},                    // 01/03/1900: serials agree from here on
        {"A8", 45000, "", "45000"},
    };
    {
        zxlsx::Workbook book(path);
        const int sheet = book.addWorksheet();
        for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
            book.writeDateTime(sheet, r, 0, cases[r].value);
        }
        book.commit();
    }
    const auto cells = XlsxReader(path).cells(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(cells[c.ref].type, c.type);
        EXPECT_EQ(cells[c.ref].value, QString::fromLatin1(c.written));
    }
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
