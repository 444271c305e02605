// Installing an event filter on a widget tree, following widgets added later.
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
    return filterEvent(watched, event);
}

} // namespace zui
