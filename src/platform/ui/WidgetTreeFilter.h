// An event filter over a widget and every widget it holds, also those added later: the base of
// the filters that let a form see events before its controls do. A window the form opens (a
// preview, a print dialog, a message box) is its child too, yet handles its own keys: the filter
// passes on only the events of widgets that sit in the root's own window, decided per event
// because a widget may move between windows after it was added.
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
    // Sees every event of a watched widget of the root's window but the child additions the tree
    // takes care of; true stops the event.
    virtual bool filterEvent(QObject *watched, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;
    void watch(QObject *object);
};

} // namespace zui
