#include "Form.h"

#include "platform/ui/Application.h"

#include <QKeyEvent>

namespace zui {

Form::Form(QWidget *owner, const QString &componentName, const QString &caption)
    : QDialog(owner) {
    setObjectName(componentName);
    setWindowTitle(caption);
}

ModalResult Form::showModal() {
    return static_cast<ModalResult>(exec());
}

void Form::setModalResult(ModalResult result) {
    if (result != mrNone) {
        done(result);
    }
}

void Form::release() {
    hide();
    deleteLater();
}

bool Form::event(QEvent *event) {
    bool handled = true; // an event whose handler raised counts as handled
    dispatch(this, [&] { handled = QDialog::event(event); });
    return handled;
}

void Form::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zui
