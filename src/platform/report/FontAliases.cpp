// Font substitutions and QFont set-up.
#include "platform/report/FontAliases.h"

namespace zreport {

void installFontAliases() {
    // The initializer of a static local runs once, even when first calls race, so repeated calls
    // do not add the substitution again.
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)installed;
}

QFont makeQFont(const FontSpec &spec, double pointSize) {
    QFont font(spec.family);
    font.setPointSizeF(pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    // Kerning would make a glyph's advance depend on its neighbour, and widths would no longer add
    // up glyph by glyph.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return font;
}

} // namespace zreport
