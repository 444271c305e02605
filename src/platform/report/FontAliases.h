// The one place a FontSpec becomes a QFont. Families the reports name after the system they
// were designed on map to metric-compatible faces installed here ("Arial" to Liberation
// Sans), and every font is set up the same way for measuring and for painting: no hinting,
// no kerning and no ligatures, so a text's width is the sum of its glyphs' advances on every
// device, as the widths the layouts were designed with.
#pragma once

#include "platform/report/FontSpec.h"

#include <QFont>

namespace zreport {

// Registers the substitutions; idempotent. Generators call it before measuring.
void installFontAliases();

// `pointSize` is the size QFont gets, which a painter may scale away from the layout's size.
QFont makeQFont(const FontSpec &spec, double pointSize);

} // namespace zreport
