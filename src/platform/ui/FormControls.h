// Building blocks the library's windows share: their face, flat speed buttons and popup-menu
// items.
#pragma once

#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QRect>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace zui {

// The windows' face, laid out for MS Sans Serif; `pixels` is the font height in pixels.
// Fontconfig would match MS Sans Serif to a much wider face; Liberation Sans has its widths.
QFont formFont(int pixels = 11, bool bold = false);

// A flat speed button; speed buttons never take the focus.
QToolButton *speedButton(QWidget *parent, const char *name, QRect geometry, const QString &hint,
                         const QIcon &glyph);

// A flat speed button with its glyph (`glyphPx` square) above a bold navy caption, whose "&"
// gives the Alt shortcut.
QToolButton *captionedSpeedButton(QWidget *parent, const char *name, QRect geometry,
                                  const QString &caption, const QString &hint, const QIcon &glyph,
                                  int glyphPx);

// A popup-menu item with its shortcut, owned by the menu's window; the menu shows the shortcut.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut);

} // namespace zui
