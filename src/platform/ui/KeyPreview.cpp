// Key preview of a form.
#include "platform/ui/KeyPreview.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace zui {

KeyPreview::KeyPreview(QWidget *form, Handler handler)
    : WidgetTreeFilter(form)
    , handler_(std::move(handler)) {}

bool KeyPreview::filterEvent(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || resending_) {
        return false;
    }
    auto *press = static_cast<QKeyEvent *>(event);
    const QString text = press->text();
    if (text.isEmpty()) {
        return false; // not a character: arrows, function keys
    }
    // A key press reaches the focused control first and then, when ignored, each parent; the
    // form sees it once, at the control.
    QWidget *focused = QApplication::focusWidget();
    if (watched != (focused != nullptr ? static_cast<QObject *>(focused) : parent())) {
        return false;
    }
    const QChar typed = text.at(0);
    QChar key = typed;
    const bool ran = dispatch(parent(), [&] { handler_(key); });
    if (!ran || key.isNull()) {
        return true;
    }
    if (key == typed) {
        return false;
    }
    QKeyEvent replaced(QEvent::KeyPress, 0, press->modifiers(), QString(key));
    const QScopedValueRollback resending(resending_, true);
    QApplication::sendEvent(watched, &replaced);
    return true;
}

} // namespace zui
