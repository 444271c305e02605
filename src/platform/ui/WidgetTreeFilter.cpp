// A tree-wide event filter, limited to its root's window.
#include "platform/ui/WidgetTreeFilter.h"

#include <QChildEvent>
#include <QWidget>

namespace zui {

WidgetTreeFilter::WidgetTreeFilter(QWidget *root)
    : QObject(root) {
    watch(root);
}

void WidgetTreeFilter::watch(QObject *object) {
    if (!object->isWidgetType()) {
        return;
    }
    object->removeEventFilter(this); // never twice
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        watch(child);
    }
}

bool WidgetTreeFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ChildAdded) {
        watch(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    const QWidget *root = static_cast<QWidget *>(parent());
    if (static_cast<QWidget *>(watched)->window() != root->window()) {
        return false; // a window of its own under the root
    }
    return filterEvent(watched, event);
}

} // namespace zui
