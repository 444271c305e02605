// The toolkit's form class for the library's windows: a dialog owned by another window (as a
// rule the application object's window), hidden until shown, its object name the component
// name. Every event the form receives runs through dispatch(), so an exception raised by one
// of its handlers reaches the exception handler and the form stays open.
// A form has a creation step that runs once the whole object, derived classes included, is
// built (create() runs it at once; otherwise it runs when the form is first polished, which is
// before it is first shown), and a destruction step that runs before any destructor when the
// form is released.
// A form may also build its widgets at its first use rather than in its constructor
// (buildContents): ensureContents() builds them, and the first polish does at the latest.
#pragma once

#include "platform/ui/ModalResult.h"

#include <QDialog>
#include <QString>

#include <utility>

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

    // Runs the creation step unless it already ran. Exceptions reach the caller.
    void afterConstruction();
    bool isCreated() const { return created_; }
    // Runs the destruction step unless it already ran; release() does it before deleting.
    void beforeDestruction();

    // Builds the widgets of a form that builds them at its first use, unless they are built.
    void ensureContents();

    // Placed in the middle of its screen whenever it is shown.
    void setCentredOnScreen(bool on) { centredOnScreen_ = on; }

    // Moves the focus to the next control in the tab order, as Tab would.
    void selectNext() { focusNextPrevChild(true); }

protected:
    // The creation and destruction steps; derived forms run their OnCreate/OnDestroy here.
    virtual void doCreate() {}
    virtual void doDestroy() {}
    // The widgets of a form that builds them at its first use; a derived form that adds its
    // own calls its base's first.
    virtual void buildContents() {}

    bool event(QEvent *event) override;
    // Esc does not close a form by itself, unlike a plain dialog: forms that close on Esc say so
    // with a shortcut of their own.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool contentsBuilt_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool centredOnScreen_ = false;
};

// Creates a form and runs its creation step, as the toolkit's constructors do: when that step
// raises, the form is freed and the error goes on to the caller.
template <typename F, typename... Args>
F *create(Args &&...args) {
    auto *form = new F(std::forward<Args>(args)...);
    try {
        form->afterConstruction();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

} // namespace zui
