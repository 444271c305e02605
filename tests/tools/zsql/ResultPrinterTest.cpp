// The shell's two output forms: RFC 4180 CSV and the aligned table.
#include "ResultPrinter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zsql {

namespace {

// These builders fill Cell in its member order: kind, number, text. Dates share the number member,
// as days with the time in the fraction, so 44994.5 is noon on 2023-03-09.
Cell num(double v) {
    return Cell{CellKind::Number, v, {}};
}
Cell text(const char *t) {
    return Cell{CellKind::Text, 0, t};
}
Cell date(double days) {
    return Cell{CellKind::Date, days, {}};
}
// A default Cell is the null value, which both writers print as nothing.
Cell null() {
    return Cell{};
}

const std::vector<Column> kColumns = {
    {"CODIGO", CellKind::Number}, {"NOME", CellKind::Text}, {"DATA", CellKind::Date}};

TEST(ResultPrinter, Csv) {
    // Covers the quoting rules: a comma, quote or line break puts the field in quotes, and inner
    // quotes are doubled. Rows end in CRLF, while the line break inside a field stays a bare LF.
    const std::vector<Row> rows = {
        {num(1), text("Frigorífico \"Sul\", Ltda"), date(44994.5)},
        {num(2.5), text("linha\nnova"), null()},
        {num(1e20), null(), date(44994)},
    };
    std::ostringstream out;
    ResultPrinter::writeCsv(out, kColumns, rows);
    EXPECT_EQ(out.str(), "CODIGO,NOME,DATA\r\n"
                         "1,\"Frigorífico \"\"Sul\"\", Ltda\",2023-03-09 12:00:00\r\n"
                         "2.5,\"linha\nnova\",\r\n"
                         "100000000000000000000,,2023-03-09 00:00:00\r\n");
}

// Plain decimal text with exactly the digits the value holds: what a program parses.
TEST(ResultPrinter, CsvNumbersArePlainDecimalText) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, // the double's own digits, none invented
        {-3, "-3"},
        {1234.5, "1234.5"}, // no thousands, '.' whatever the locale
        {100000, "100000"},
        {-100000, "-100000"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {1e-5, "0.00001"},
        {123.456e-10, "0.0000000123456"},
        {0, "0"},
        {-0.0, "0"},
        {1.5e-70, "1.5e-70"}, // past 64 characters: the shortest form
    };
    // Compared as exact text, since parsing back would hide a lost sign rule: -0.0 must print as
    // "0".
    for (const auto &c : cases) {
        EXPECT_EQ(ResultPrinter::numberText(c.value), c.text) << c.text;
    }
}

TEST(ResultPrinter, AlignedTable) {
    const std::vector<Row> rows = {
        {num(1), text("Região"), date(44994)},
        {num(120.5), null(), null()},
    };
    std::ostringstream out;
    ResultPrinter::writeTable(out, kColumns, rows);
    // Widths count characters, not bytes: "Região" fills 6 columns with 7 bytes. Numbers align
    // right, text left, and the last column gets no padding, so the null date adds nothing after
    // its separator.
    EXPECT_EQ(out.str(), "CODIGO NOME   DATA\n"
                         "------ ------ -------------------\n"
                         "     1 Região 2023-03-09 00:00:00\n"
                         " 120.5        \n"
                         "(2 linhas)\n");
}

} // namespace

} // namespace zsql
