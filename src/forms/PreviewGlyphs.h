// The glyphs of the preview window's buttons, drawn here rather than loaded: arrows for the
// page navigation, a printer and an exit door for the tool bar.
#pragma once

#include <QIcon>

namespace zelta {

enum class PreviewGlyph { First, Prior, Next, Last, Print, Exit };

// `sizePx` is the side of the square glyph in device-independent pixels.
QIcon previewGlyph(PreviewGlyph kind, int sizePx);

} // namespace zelta
