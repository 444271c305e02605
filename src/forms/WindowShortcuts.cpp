// Window shortcuts ahead of the focused control.
#include "forms/WindowShortcuts.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace zelta {

WindowShortcuts::WindowShortcuts(QWidget *window, QList<QAction *> actions)
    : QObject(window)
    , actions_(std::move(actions)) {
    watch(window);
}

void WindowShortcuts::watch(QObject *object) {
    if (!object->isWidgetType()) {
        return;
    }
    object->removeEventFilter(this); // never twice
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        watch(child);
    }
}

bool WindowShortcuts::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ChildAdded) {
        watch(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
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
    return QObject::eventFilter(watched, event);
}

} // namespace zelta
