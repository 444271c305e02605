// The toolkit's form class for the library's windows: a dialog owned by another window (as a
// rule the application object's window), hidden until shown, its object name the component
// name. Every event the form receives runs through dispatch(), so an exception raised by one
// of its handlers reaches the exception handler and the form stays open.
#pragma once

#include "platform/ui/ModalResult.h"

#include <QDialog>
#include <QString>

namespace zui {

class Form : public QDialog {
    Q_OBJECT
public:
    Form(QWidget *owner, const QString &componentName, const QString &caption);

    // Shows the form modally; returns how it was closed.
    ModalResult showModal();
    // Closes a modal form with that result; mrNone leaves it open.
    void setModalResult(ModalResult result);
    // Frees the form once the messages already queued for it are handled.
    void release();

protected:
    bool event(QEvent *event) override;
    // Esc does not close a form by itself, unlike a plain dialog: forms that close on Esc say so
    // with a shortcut of their own.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace zui
