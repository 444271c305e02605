// The library's base window: modal runs and results, release, creation and destruction hooks.
#include "Form.h"

#include "platform/ui/Application.h"

#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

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

void Form::afterConstruction() {
    if (created_) {
        return;
    }
    created_ = true;
    doCreate();
}

void Form::ensureContents() {
    if (contentsBuilt_) {
        return;
    }
    contentsBuilt_ = true;
    buildContents();
}

void Form::beforeDestruction() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    doDestroy();
}

bool Form::event(QEvent *event) {
    if (event->type() == QEvent::DeferredDelete) {
        // Freed even when the destruction step raised.
        dispatch(this, [&] { beforeDestruction(); });
        return QDialog::event(event);
    }
    bool handled = true; // an event whose handler raised counts as handled
    dispatch(this, [&] {
        if (event->type() == QEvent::Polish) {
            ensureContents();
            afterConstruction();
        }
        handled = QDialog::event(event);
    });
    return handled;
}

void Form::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::showEvent(QShowEvent *event) {
    if (centredOnScreen_ && !event->spontaneous()) {
        if (const QScreen *s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace zui
