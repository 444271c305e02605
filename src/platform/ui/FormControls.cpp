// Shared window parts: face colours, flat speed buttons, popup-menu items.
#include "platform/ui/FormControls.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace zui {

namespace {

const QColor kNavy(0, 0, 128);

} // namespace

QFont formFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QToolButton *speedButton(QWidget *parent, const char *name, QRect geometry, const QString &hint,
                         const QIcon &glyph) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setIcon(glyph);
    return button;
}

QToolButton *captionedSpeedButton(QWidget *parent, const char *name, QRect geometry,
                                  const QString &caption, const QString &hint, const QIcon &glyph,
                                  int glyphPx) {
    QToolButton *button = speedButton(parent, name, geometry, hint, glyph);
    button->setText(caption);
    button->setIconSize(QSize(glyphPx, glyphPx));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(formFont(11, true));
    // Navy while it works; a disabled button greys its caption with its glyph.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, kNavy);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, kNavy);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    button->setPalette(palette);
    return button;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut) {
    auto *action = new QAction(caption, menu->parent());
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    menu->addAction(action);
    return action;
}

} // namespace zui
