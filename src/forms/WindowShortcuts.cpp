// Window shortcuts ahead of the focused control.
#include "forms/WindowShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace zelta {

WindowShortcuts::WindowShortcuts(QWidget *window, QList<QAction *> actions)
    : WidgetTreeFilter(window)
    , actions_(std::move(actions)) {}

bool WindowShortcuts::filterEvent(QObject *, QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (const QAction *action : actions_) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            // Not claimed by the control: the shortcut map then triggers the action.
            key->ignore();
            return true;
        }
    }
    return false;
}

} // namespace zelta
