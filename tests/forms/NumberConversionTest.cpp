// The page box's number travels as text: general format out, 32-bit integer in.
#include "forms/NumberConversion.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using zelta::ConvertError;
using zelta::floatToStr;
using zelta::strToInt;

// Each test runs a table of cases through one of the two conversions and names the failing input
// in its message. The pair is not symmetric: floatToStr turns 1e15 into "1E15" and 1.5 into "1,5",
// and strToInt refuses both texts.
TEST(NumberConversion, FloatToStrGeneralFormat) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {3, "3"},
        {0, "0"},
        {-12, "-12"},
        {99999999999, "99999999999"}, // whole numbers below 10^15: plain digits
        {1e15, "1E15"},               // from 10^15 on: exponent form
        {1.5, "1,5"},                 // the process's decimal separator (pt-BR here)
        {123456789012345678.0, "1,23456789012346E17"}, // 15 significant digits
        {1e-7, "1E-7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(floatToStr(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(NumberConversion, StrToIntAcceptsWhat32BitsHold) {
    // The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // a 32-bit int.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"3", 3},
        {" 42", 42},
        {"-7", -7},
        {"+8", 8},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(strToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(NumberConversion, StrToIntRejectsWithTheTextInTheMessage) {
    // The first two lie one past either end of the 32-bit range.
    for (const char *text :
         {"2147483648", "-2147483649", "99999999999", "1E15", "", "-", "1,5", "12a"}) {
        try {
            strToInt(QString::fromLatin1(text));
            // This failure is recorded without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "no error for " << text;
        } catch (const ConvertError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
        }
    }
}
