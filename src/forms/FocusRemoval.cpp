// Taking the focus from a form's controls.
#include "forms/FocusRemoval.h"

#include "platform/ui/Application.h"

#include <QWidget>

namespace zelta {

bool removeFocus(QWidget &form) {
    QWidget *focused = form.focusWidget();
    if (focused == nullptr) {
        return true;
    }
    const unsigned long long raisedBefore = zui::raisedHandlerCount();
    focused->clearFocus();
    return zui::raisedHandlerCount() == raisedBefore;
}

} // namespace zelta
