// Fonts: "Arial" resolves to Liberation Sans, and measured widths are Arial's own, so texts fit
// the boxes the layouts were designed with.
#include "ReportTestSupport.h"
#include "platform/report/FontAliases.h"
#include "platform/report/TextMeasurer.h"
#include "platform/report/Units.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

TEST(Fonts, ArialMapsToLiberationSans) {
    installFontAliases();
    for (bool bold : {false, true}) {
        const QFontInfo info(makeQFont(arial(10, bold), 10));
        EXPECT_EQ(info.family(), "Liberation Sans");
        EXPECT_EQ(info.bold(), bold);
    }
}

TEST(Fonts, WidthsAreArialAdvanceWidths) {
    // Expected widths: the sum of Arial's advance widths in thousandths of an em, e.g. "Total"
    // bold = T 611 + o 611 + t 333 + a 556 + l 278 = 2389. AFM widths are rounded to 1/1000 em,
    // hence half a unit per glyph; and Qt sizes a font in whole pixels of the layout resolution
    // (0.01 mm: 6 pt = 211.67 is set as 212), hence up to half a pixel in the font's size.
    // The PDF is painted with the same font, so what the layout measures is what prints.
    struct Case {
        const char *text;
        double sizePt;
        bool bold;
        int units;
    };
    const Case cases[] = {
        {"Total", 6, true, 2389},
        {"Página", 6, false, 3113},         // P 667, á 556, g 556, i 222, n 556, a 556
        {"ANEXO V", 12, true, 4501},        // A 722 N 722 E 667 X 667 O 778 space 278 V 667
        {"09/03/2023", 6, false, 5004},     // eight digits of 556 and two slashes of 278
        {"Peso Bruto (Kg)", 6, true, 7611}, // bold: P 667 e 556 s 556 o 611 ... ) 333
    };
    StyleTable styles;
    TextMeasurer measurer(styles);
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int id = measurer.fontId(arial(c.sizePt, c.bold));
        const double expected = pointsToMm(c.units / 1000.0 * c.sizePt);
        const double pixelSize = c.sizePt * kLayoutDpi / kPointsPerInch;
        const double tolerance = pointsToMm(0.0005 * c.sizePt) * static_cast<double>(text.size()) +
                                 expected * 0.5 / pixelSize;
        EXPECT_NEAR(measurer.widthMm(id, text), expected, tolerance) << c.text;
    }
    // Arial's line: ascent 1854, descent 434 and gap 67 in 2048ths of an em.
    const TextStyle &style = styles.text(measurer.fontId(arial(10)));
    EXPECT_NEAR(style.lineHeightMm, pointsToMm(10.0 * (1854 + 434 + 67) / 2048), 0.01);
    EXPECT_NEAR(style.ascentMm, pointsToMm(10.0 * 1854 / 2048), 0.01);
}

TEST(Fonts, WordWrapBreaksBetweenWordsAndInsideWordsOnlyWhenOneIsTooWide) {
    StyleTable styles;
    TextMeasurer measurer(styles);
    const int id = measurer.fontId(arial(10));
    struct Case {
        const char *name;
        const char *text;
        double widthMm;
        bool keepEmpty;
        QStringList lines;
    };
    const Case cases[] = {
        {"fits", "one two", 100, true, {"one two"}},
        {"breaks at blanks", "one two three", 16, true, {"one two", "three"}},
        {"double blank inside a line kept", "a  b", 100, true, {"a  b"}},
        {"explicit breaks", "a\n\nb", 100, true, {"a", "", "b"}},
        {"empty lines dropped", "a\n\nb", 100, false, {"a", "b"}},
        {"word wider than the box", "abcdefghij", 8, true, {"abcd", "efghi", "j"}}, // 7.65 mm each
    };
    for (const Case &c : cases) {
        std::vector<TextLine> lines;
        measurer.breakLines(id, QString::fromUtf8(c.text), c.widthMm, true, c.keepEmpty, lines);
        QStringList texts;
        for (const TextLine &line : lines) {
            texts << line.text;
            if (line.text.size() > 1) {
                EXPECT_LE(line.widthMm, c.widthMm + 1e-6) << c.name;
            }
            EXPECT_NEAR(line.widthMm, measurer.widthMm(id, line.text), 1e-6) << c.name;
        }
        EXPECT_EQ(texts, c.lines) << c.name;
    }
}
