// The fixed and grouped texts of the numeric field and the reading back of any text.
#include "controls/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelta {
namespace {

FormatSettings dotSettings() {
    FormatSettings s;
    s.decimalSeparator = u'.';
    s.thousandSeparator = u',';
    return s;
}

struct FormatCase {
    const char *name;
    double value;
    int decimals;
    const char *fixed;
    const char *grouped;
};

TEST(NumberText, FixedAndGroupedForms) {
    const FormatCase cases[] = {
        {"plain", 1234567.891, 2, "1234567,89", "1.234.567,89"},
        {"zero", 0, 2, "0,00", "0,00"},
        {"no decimals rounds", 15.5, 0, "16", "16"},
        // Half away from zero on the decimal reading of the value.
        {"tie rounds up", 0.125, 2, "0,13", "0,13"},
        {"negative tie rounds down", -0.125, 2, "-0,13", "-0,13"},
        // 1.005 is stored as 1.00499999...; the field treats it as the 1.005 it was typed as.
        {"decimal reading", 1.005, 2, "1,01", "1,01"},
        {"rounded to zero has no sign", -0.001, 2, "0,00", "0,00"},
        {"carry adds a digit", 999.995, 2, "1000,00", "1.000,00"},
        {"small rounds up to the last place", 0.006, 2, "0,01", "0,01"},
        {"three digits not grouped", -123, 1, "-123,0", "-123,0"},
        {"negative grouped", -1234, 0, "-1234", "-1.234"},
        {"many decimals pad with zeros", 0.1, 20, "0,10000000000000000000",
         "0,10000000000000000000"},
        {"eighteen integer digits", 1e17, 2, "100000000000000000,00", "100.000.000.000.000.000,00"},
        // More than 18 integer digits switch to exponent notation.
        {"nineteen integer digits", 1e18, 2, "1E18", "1E18"},
        {"exponent with decimals", -1.5e20, 2, "-1,5E20", "-1,5E20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixedNumberText(c.value, c.decimals).toStdString(), c.fixed);
        EXPECT_EQ(groupedNumberText(c.value, c.decimals).toStdString(), c.grouped);
    }
}

TEST(NumberText, SeparatorsComeFromTheSettings) {
    const FormatSettings dot = dotSettings();
    EXPECT_EQ(fixedNumberText(1234567.891, 2, dot), "1234567.89");
    EXPECT_EQ(groupedNumberText(1234567.891, 2, dot), "1,234,567.89");
    EXPECT_EQ(fixedNumberText(1.5e20, 0, dot), "1.5E20");

    FormatSettingsGuard guard;
    FormatSettings::current() = dot;
    EXPECT_EQ(fixedNumberText(2.5, 1), "2.5"); // the current settings at the time of the call
}

TEST(NumberText, NotANumber) {
    EXPECT_EQ(fixedNumberText(std::nan(""), 2), "NAN");
    EXPECT_EQ(groupedNumberText(-INFINITY, 2), "-INF");
}

struct ReadCase {
    const char *name;
    const char16_t *text;
    double expected;
};

TEST(NumberText, ReadsDigitsAndTheFirstSeparator) {
    const ReadCase cases[] = {
        {"grouped pt-BR", u"1.234,56", 1234.56},
        {"negative", u"-12", -12},
        {"inner minus ignored", u"1-2", 12},
        {"empty", u"", 0},
        {"minus alone", u"-", 0},
        {"minus zero", u"-0", 0},
        {"trailing separator", u"12,", 12},
        {"leading separator", u",5", 0.5},
        {"second separator dropped", u"1,2,3", 1.23},
        {"letters dropped", u"a1b2", 12},
        {"spaces", u" 42 ", 42},
        {"minus not first", u"R$ -5", 5},
        {"exponent", u"1E18", 1e18},
        {"exponent with decimals", u"-1,5E20", -1.5e20},
        {"negative exponent", u"25e-1", 2.5},
        {"exponent without digits is a letter", u"12E", 12},
        {"exponent before any digit is a letter", u"E5", 5},
        {"exponent not at the end is a letter", u"1E5x", 15},
        {"beyond the double range", u"1E400", HUGE_VAL},
        {"below the double range", u"1E-400", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(numberFromText(QString::fromUtf16(c.text)), c.expected);
    }
    EXPECT_FALSE(std::signbit(numberFromText(QStringLiteral("-0"))));
    EXPECT_EQ(numberFromText(QString(400, u'9')), HUGE_VAL);
}

TEST(NumberText, ReadsWithTheDotSeparator) {
    const FormatSettings dot = dotSettings();
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("1,234.56"), dot), 1234.56);
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("1.5.5"), dot), 1.55);
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("12,5"), dot), 125);
}

TEST(NumberText, WrittenTextsReadBack) {
    for (double v : {0.0, 1234567.89, -0.5, 1e17, 1e18, -2.5e19, 1.7976931348623157e308}) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(numberFromText(fixedNumberText(v, 2)), v);
        EXPECT_DOUBLE_EQ(numberFromText(groupedNumberText(v, 2)), v);
    }
}

} // namespace
} // namespace zelta
