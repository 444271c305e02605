// A number's decimal text read digit for digit: every digit kept, the scale's trailing zeros
// and leading zeros dropped, in the form programs read and in TO_CHAR's.
#include "DecimalText.h"

#include <gtest/gtest.h>

#include <string>

namespace zsql {

namespace {

TEST(DecimalText, KeepsEveryDigitAndDropsOnlyZerosThatSayNothing) {
    const std::string seventy(70, '7');
    const std::string sixtyNine(69, '7');
    const struct {
        std::string text;
        std::string plain;
        std::string oracle; // decimal character ','
    } cases[] = {
        {"12345678901234567890.123456789", "12345678901234567890.123456789",
         "12345678901234567890,123456789"},
        {"2.5000000000000000", "2.5", "2,5"},
        {"9.0", "9", "9"},
        {"1000", "1000", "1000"},
        {"0.500", "0.5", ",5"},
        {".5", "0.5", ",5"},
        {" -0.0250 ", "-0.025", "-,025"},
        {"+007.10", "7.1", "7,1"},
        {"-0.000", "0", "0"},
        {"1E+2", "100", "100"},
        {"12.5e-3", "0.0125", ",0125"},
        // Past 64 characters: scientific, still with every digit.
        {"1.5e-70", "1.5e-70", "1,5E-70"},
        {seventy, "7." + sixtyNine + "e+69", "7," + sixtyNine + "E+69"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = DecimalText::parse(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->plain(), c.plain);
        EXPECT_EQ(d->oracle(','), c.oracle);
    }
    EXPECT_EQ(DecimalText::parse("0.5")->oracle('.'), ".5");
}

TEST(DecimalText, RefusesWhatIsNoPlainNumber) {
    for (const char *text : {"", " ", "NaN", "Infinity", "-", ".", "1.2.3", "1e", "1e+", "12a",
                             "1,5", "0x10", "1e999999999"}) {
        EXPECT_FALSE(DecimalText::parse(text)) << text;
    }
}

} // namespace

} // namespace zsql
