// An event filter over a widget and every widget it holds, also those added later: the base of
// the filters that let a form see events before its controls do.
#pragma once

#include <QObject>

class QWidget;

namespace zui {

class WidgetTreeFilter : public QObject {
    Q_OBJECT
public:
    // Owned by `root`; watches it and its widget descendants.
    explicit WidgetTreeFilter(QWidget *root);

protected:
    // Sees every event of a watched widget but the child additions the tree takes care of;
    // true stops the event.
    virtual bool filterEvent(QObject *watched, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;
    void watch(QObject *object);
};

} // namespace zui
