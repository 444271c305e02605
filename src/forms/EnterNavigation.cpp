// Enter navigation.
#include "forms/EnterNavigation.h"

#include "platform/grid/DBGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zelta {

void enterNavigation(zui::Form &form, QChar &Key) {
    if (Key != QChar(13)) {
        return;
    }
    QWidget *focused = QApplication::focusWidget();
    if (auto *grid = qobject_cast<zgrid::DBGrid *>(focused)) {
        grid->setSelectedIndex(
            grid->selectedIndex() < grid->fieldCount() - 1 ? grid->selectedIndex() + 1 : 0);
        return;
    }
    if (qobject_cast<QPlainTextEdit *>(focused) != nullptr ||
        qobject_cast<QTextEdit *>(focused) != nullptr) {
        return;
    }
    Key = QChar();
    form.selectNext();
}

} // namespace zelta
