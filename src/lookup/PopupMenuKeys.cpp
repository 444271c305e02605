// Focus-dependent menu shortcuts.
#include "lookup/PopupMenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace zlookup {

namespace {

// The keypad's Enter is the same key as Return for the menus, as on the system's keyboards.
QKeySequence sequenceOf(const QKeyEvent &key) {
    int code = key.key();
    if (code == Qt::Key_Enter) {
        code = Qt::Key_Return;
    }
    // The keypad flag would make the comparison with a menu shortcut fail, so it is dropped; Ctrl
    // with the keypad's Enter becomes Ctrl+Return.
    return QKeySequence(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(code)));
}

} // namespace

PopupMenuKeys::PopupMenuKeys(QWidget *window)
    : QObject(window)
    , window_(window) {
    window->installEventFilter(this);
}

void PopupMenuKeys::setPopupMenu(QWidget *control, QMenu *menu) {
    // A second call for the same control replaces its menu. The default policy is needed for a
    // right click to arrive as the ContextMenu event that eventFilter handles.
    menus_.insert(control, menu);
    control->setContextMenuPolicy(Qt::DefaultContextMenu);
    control->installEventFilter(this);
}

void PopupMenuKeys::watchChildren() {
    for (QWidget *child : window_->findChildren<QWidget *>()) {
        // Leaves out the widgets of child windows, which findChildren also returns.
        if (child->window() == window_) {
            child->installEventFilter(this);
        }
    }
}

// The innermost menu wins, and within a menu the first enabled match. A menu deleted meanwhile
// reads as null and is passed over. The window's own menu is still searched before the loop ends.
QAction *PopupMenuKeys::actionFor(QWidget *control, const QKeyEvent &key) const {
    const QKeySequence pressed = sequenceOf(key);
    for (QWidget *w = control; w != nullptr; w = w->parentWidget()) {
        const QMenu *menu = menus_.value(w);
        if (menu != nullptr) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && action->isEnabled() &&
                    action->shortcut() == pressed) {
                    return action;
                }
            }
        }
        if (w == window_) {
            break;
        }
    }
    return nullptr;
}

bool PopupMenuKeys::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || widget->window() != window_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        // Only where the key arrives first: a key a control passes on to its parent has been
        // looked up already.
        QWidget *focus = QApplication::focusWidget();
        // The window itself counts as the receiver only while none of its widgets has the focus.
        if (widget == focus ||
            (widget == window_ && (focus == nullptr || focus->window() != window_))) {
            if (QAction *action = actionFor(widget, *static_cast<QKeyEvent *>(event))) {
                action->trigger();
                // Swallows the key, so the control does not act on it as well.
                return true;
            }
        }
    } else if (event->type() == QEvent::ContextMenu) {
        // Only the widget's own menu is tried; without one the event takes its normal course.
        if (QMenu *own = menus_.value(widget)) {
            own->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zlookup
