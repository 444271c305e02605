// Text measuring and line breaking at the layout resolution.
#include "platform/report/TextMeasurer.h"

#include "platform/report/FontAliases.h"
#include "platform/report/Units.h"

#include <QImage>

namespace zreport {

namespace {

// Measures text in millimetres and cuts it into lines for a given width. A caller first gets an id
// from fontId(), which enters the font in the shared style table and keeps its metrics in fonts_
// under the same id; widthMm() and breakLines() need that entry. breakLines() splits at newlines,
// wrapParagraph() fills lines word by word, and breakWord() cuts a word too wide for a line. All
// widths come from widthMm(), whose cache is kept per font and limited by this constant.
constexpr qsizetype kMaxCachedWidths = 8192;

// A paint device whose resolution is the layout's, so font metrics come in 0.01 mm.
const QPaintDevice &layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Dots per inch to dots per metre, as an inch is 0.0254 m: 2540 dpi would give 100000.
        // Multiplying before dividing keeps integer arithmetic from losing digits.
        const int dotsPerMeter = kLayoutDpi * 10000 / 254;
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

bool fits(double width, double maxWidth) {
    // The tolerance keeps rounding in summed widths from breaking a line that exactly fills its
    // box.
    return width <= maxWidth + kFitToleranceMm;
}

} // namespace

TextMeasurer::TextMeasurer(StyleTable &styles)
    : styles_(styles) {
    installFontAliases();
}

TextMeasurer::~TextMeasurer() = default;

int TextMeasurer::fontId(const FontSpec &spec) {
    const int found = styles_.findText(spec);
    // The table is shared, so a font may be registered there while this measurer has no metrics
    // for it yet. The metrics are then built below, but the id found is kept and no second style
    // is added.
    if (found >= 0 && static_cast<size_t>(found) < fonts_.size() &&
        fonts_[static_cast<size_t>(found)]) {
        return found;
    }
    QFont font = makeQFont(spec, spec.sizePt);
    QFontMetricsF metrics(font, &layoutDevice());
    const double perMm = kLayoutUnitsPerMm;
    int id = found;
    if (id < 0) {
        TextStyle style;
        style.font = spec;
        style.ascentMm = metrics.ascent() / perMm;
        style.descentMm = metrics.descent() / perMm;
        style.lineHeightMm = metrics.lineSpacing() / perMm;
        id = styles_.addText(style);
    }
    // Growing to reach the id can leave empty entries for ids this measurer has not been asked
    // for, hence the pointer test above.
    if (fonts_.size() <= static_cast<size_t>(id)) {
        fonts_.resize(static_cast<size_t>(id) + 1);
    }
    fonts_[static_cast<size_t>(id)] = std::make_unique<Font>(Font{font, metrics, {}});
    return id;
}

double TextMeasurer::widthMm(int fontId, const QString &text) {
    Font &font = *fonts_.at(static_cast<size_t>(fontId));
    if (auto it = font.widths.constFind(text); it != font.widths.cend()) {
        return *it;
    }
    // The whole cache is dropped when full; later calls simply measure again.
    if (font.widths.size() >= kMaxCachedWidths) {
        font.widths.clear();
    }
    const double width = font.metrics.horizontalAdvance(text) / kLayoutUnitsPerMm;
    font.widths.insert(text, width);
    return width;
}

void TextMeasurer::breakLines(int fontId, const QString &text, double maxWidthMm, bool wordWrap,
                              bool keepEmptyLines, std::vector<TextLine> &out) {
    // Text without a newline ends the recursion: each paragraph split off below comes back through
    // this branch.
    if (!text.contains(u'\n')) {
        const double width = widthMm(fontId, text);
        if (text.isEmpty() && !keepEmptyLines) {
            return;
        }
        if (!wordWrap || fits(width, maxWidthMm)) {
            out.push_back({text, width});
            return;
        }
        wrapParagraph(fontId, text, maxWidthMm, out);
        return;
    }
    // Empty parts are kept by the split, so "a\n\nb" gives three paragraphs, the middle one
    // printing only with keepEmptyLines.
    const auto paragraphs = QStringView(text).split(u'\n');
    for (QStringView paragraph : paragraphs) {
        QString line = paragraph.toString();
        // Text with CRLF line ends leaves a carriage return here, which would otherwise be
        // measured and printed.
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        breakLines(fontId, line, maxWidthMm, wordWrap, keepEmptyLines, out);
    }
}

void TextMeasurer::wrapParagraph(int fontId, const QString &paragraph, double maxWidthMm,
                                 std::vector<TextLine> &out) {
    // Widths add up glyph by glyph (no kerning, no shaping), so a line's width is the sum of
    // its words' and blanks' widths.
    const double blank = widthMm(fontId, QStringLiteral(" "));
    QString line;
    double lineWidth = 0;
    bool lineStarted = false;
    qsizetype pos = 0;
    const qsizetype n = paragraph.size();
    while (pos < n) {
        qsizetype blanks = 0;
        while (pos + blanks < n && paragraph[pos + blanks] == u' ') {
            ++blanks;
        }
        qsizetype end = pos + blanks;
        while (end < n && paragraph[end] != u' ') {
            ++end;
        }
        // Blanks that open a paragraph print; blanks where a line breaks do not.
        const qsizetype wordStart = pos == 0 ? 0 : pos + blanks;
        const QString word = paragraph.mid(wordStart, end - wordStart);
        pos = end;
        if (word.trimmed().isEmpty()) {
            break; // trailing blanks do not print
        }
        const double wordWidth = widthMm(fontId, word);
        // The blanks before a word count only if it joins the current line. With 1 mm blanks and
        // two 4 mm words two blanks apart, the sum is 4 + 2 + 4 = 10: a 10 mm box takes both, a 9
        // mm box moves the second word down without its blanks.
        const double lead = lineStarted ? blank * static_cast<double>(blanks) : 0.0;
        if (lineStarted && fits(lineWidth + lead + wordWidth, maxWidthMm)) {
            line += QString(blanks, u' ') + word;
            lineWidth += lead + wordWidth;
            continue;
        }
        if (lineStarted) {
            out.push_back({line, lineWidth});
            line.clear();
            lineWidth = 0;
        }
        if (fits(wordWidth, maxWidthMm)) {
            line = word;
            lineWidth = wordWidth;
        } else {
            // Full lines go to out, but the last piece stays in line and lineWidth, so the next
            // word can still join it.
            breakWord(fontId, word, maxWidthMm, out, line, lineWidth);
        }
        lineStarted = true;
    }
    if (lineStarted) {
        out.push_back({line, lineWidth});
    }
}

void TextMeasurer::breakWord(int fontId, const QString &word, double maxWidthMm,
                             std::vector<TextLine> &out, QString &line, double &lineWidth) {
    // A word wider than the box: as many characters per line as fit, at least one.
    line.clear();
    lineWidth = 0;
    for (qsizetype i = 0; i < word.size();) {
        // A surrogate pair is one character in two QChars and must not be split between lines.
        const qsizetype len = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QString piece = word.mid(i, len);
        const double w = widthMm(fontId, piece);
        // The test for an empty line guarantees progress even when one character is wider than the
        // box. With 3 mm characters and a 10 mm box, seven characters break as 3, 3 and 1, the
        // last being left to the caller.
        if (!line.isEmpty() && !fits(lineWidth + w, maxWidthMm)) {
            out.push_back({line, lineWidth});
            line.clear();
            lineWidth = 0;
        }
        line += piece;
        lineWidth += w;
        i += len;
    }
}

} // namespace zreport
