// Menu shortcuts that depend on where the focus is. Each control may have a popup menu; a key
// pressed in a control goes first to the menu of that control, then to the menus of its parents
// up to the window, and only when no enabled item of those menus has the key as its shortcut
// does the control see it. So Enter in a search box can search while Enter in the grid accepts.
// The menu items' shortcuts are never registered with Qt's shortcut map, which would call two
// items with one key ambiguous.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace zlookup {

class PopupMenuKeys : public QObject {
    Q_OBJECT
public:
    explicit PopupMenuKeys(QWidget *window);

    // `control` (the window or one of its widgets) gets `menu` as its popup menu: shown on a
    // right click, its items' shortcuts active while the focus is in `control` or below it.
    void setPopupMenu(QWidget *control, QMenu *menu);
    // Watches the keys of every widget the window holds now; call once the window is built.
    void watchChildren();

    // The item the key would trigger with the focus in `control`, or nullptr.
    QAction *actionFor(QWidget *control, const QKeyEvent &key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QHash<QWidget *, QPointer<QMenu>> menus_;
};

} // namespace zlookup
