// Measures text in millimetres for the layout pass and breaks it into lines. Metrics come from
// the fonts at the layout resolution (2540 dpi: one pixel per hundredth of a millimetre), the
// resolution the PDF device paints at, so what is measured is what prints. Widths of recent
// texts are cached per font: field values repeat a lot from row to row.
#pragma once

#include "platform/report/StyleTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace zreport {

struct TextLine {
    QString text;
    double widthMm{0};
};

class TextMeasurer {
public:
    explicit TextMeasurer(StyleTable &styles);
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer &) = delete;
    TextMeasurer &operator=(const TextMeasurer &) = delete;

    // Text style id of a font, registered with its metrics on first use.
    int fontId(const FontSpec &font);

    double widthMm(int fontId, const QString &text);

    // Appends the lines of `text` to `out`: it breaks at every '\n', and with `wordWrap` also
    // between words so that no line is wider than `maxWidthMm` (inside a word only when the
    // word alone is wider). Without `keepEmptyLines` empty lines are dropped.
    void breakLines(int fontId, const QString &text, double maxWidthMm, bool wordWrap,
                    bool keepEmptyLines, std::vector<TextLine> &out);

private:
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths; // mm
    };

    void wrapParagraph(int fontId, const QString &paragraph, double maxWidthMm,
                       std::vector<TextLine> &out);
    void breakWord(int fontId, const QString &word, double maxWidthMm, std::vector<TextLine> &out,
                   QString &line, double &lineWidth);

    StyleTable &styles_;
    std::vector<std::unique_ptr<Font>> fonts_; // by text style id
};

} // namespace zreport
