// Shortcuts of a window's own menu that work whichever control has the focus. Qt lets the
// focused control claim a key before any shortcut (an edit box keeps Ctrl+Z for its undo); the
// forms see keys first instead, so a key that one of the window's menu items is bound to goes to
// that item even when the focused control would use it.
#pragma once

#include "platform/ui/WidgetTreeFilter.h"

#include <QList>

class QAction;
class QWidget;

namespace zelta {

class WindowShortcuts : public zui::WidgetTreeFilter {
    Q_OBJECT
public:
    // Watches `window` and every widget it holds, also those added later; the actions belong to
    // the window.
    WindowShortcuts(QWidget *window, QList<QAction *> actions);

protected:
    bool filterEvent(QObject *watched, QEvent *event) override;

private:
    QList<QAction *> actions_;
};

} // namespace zelta
