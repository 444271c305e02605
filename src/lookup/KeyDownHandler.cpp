// Routing a control's key presses through a Handler(Key, Shift) and honouring a cleared key.
#include "lookup/KeyDownHandler.h"

#include "platform/ui/Application.h"

#include <QKeyEvent>
#include <QWidget>

namespace zlookup {

KeyDownHandler::KeyDownHandler(QWidget *control, Handler handler)
    : QObject(control)
    , handler_(std::move(handler)) {
    control->installEventFilter(this);
}

bool KeyDownHandler::eventFilter(QObject *watched, QEvent *event) {
    if (watched != parent() || event->type() != QEvent::KeyPress) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    int code = key->key();
    zui::dispatch(watched, [&] { handler_(code, key->modifiers()); });
    return code == 0;
}

} // namespace zlookup
