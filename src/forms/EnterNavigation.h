// Enter navigation of the forms that see keys first: in a data-aware grid Enter selects the
// next column (the first after the last) and goes on to the grid; in a memo it breaks the line;
// in any other control it is swallowed and the focus moves on as with Tab.
#pragma once

#include <QChar>

namespace zui {
class Form;
}

namespace zelta {

// `Key` is the character typed in `form`; it becomes null when the control must not see it.
void enterNavigation(zui::Form &form, QChar &Key);

} // namespace zelta
