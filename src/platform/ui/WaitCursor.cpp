// The nested wait-cursor guard.
#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zui {

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace zui
