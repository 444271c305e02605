// Glyphs of the form family's tool-bar buttons, drawn here rather than loaded. Each has two
// states: the drawing for an enabled button and a grey one for a disabled button.
#pragma once

#include <QIcon>

namespace zelta {

enum class ToolBarGlyph { View, Print, Export, Send, Exit, Search, Details, Chart };

// `sizePx` is the side of the square glyph in device-independent pixels.
QIcon toolBarGlyph(ToolBarGlyph kind, int sizePx = 12);

} // namespace zelta
