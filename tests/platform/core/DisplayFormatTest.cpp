#include "platform/core/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace zelta;

TEST(DisplayFormat, FormatFloatInPtBR) {
    FormatSettings ptBR; // ',' decimal, '.' thousands
    struct Case {
        const char *format;
        double value;
        const char *expected;
    } cases[] = {
        {"#,##0.000", 1234.5, "1.234,500"},
        {"#,##0.000", 0, "0,000"},
        {"#,##0.000", -1234567.0005, "-1.234.567,001"}, // half away from zero
        {"##,###,##0.00", 12345678.9, "12.345.678,90"},
        {"##,###,##0.00", 0.125, "0,13"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"#", 0, ""},
        {"000000", 12, "000012"},
        {"#,##0.00 'kg'", 1.5, "1,50 kg"},
        {"0.00;(0.00);zero", -3, "(3,00)"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"", 1.5, "1,5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value, ptBR),
                  QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
    }
}

TEST(DisplayFormat, FormatFloatFollowsTheSettingsSeparators) {
    FormatSettings en;
    en.decimalSeparator = u'.';
    en.thousandSeparator = u',';
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.000"), 1234.5, en), QStringLiteral("1,234.500"));
}

TEST(DisplayFormat, FormatDateTime) {
    FormatSettings s;
    const DateTime value = toDateTime(QDate(2023, 3, 9), QTime(7, 5, 3));
    struct Case {
        const char *format;
        const char *expected;
    } cases[] = {
        {"DD/MM/YYYY", "09/03/2023"},
        {"d/m/yy", "9/3/23"},
        {"dd/mm/yyyy hh:nn:ss", "09/03/2023 07:05:03"},
        {"hh:mm", "07:05"}, // m right after h is minutes
        {"dd 'de' mm", "09 de 03"},
        {"", "09/03/2023 07:05:03"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), value, s),
                  QString::fromUtf8(c.expected))
            << c.format;
    }
    s.dateSeparator = u'-';
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), value, s), QStringLiteral("09-03-2023"));
}
