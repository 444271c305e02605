// Taking the focus from every control of a form, so that the field being edited runs its exit
// handling (its validation) before a command acts on the form's values.
#pragma once

class QWidget;

namespace zelta {

// False when an exit handler raised; the error has been reported by then, and the handler may
// have put the focus back where it wants it.
bool removeFocus(QWidget &form);

} // namespace zelta
