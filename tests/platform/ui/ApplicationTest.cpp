// The application object: exceptions of any handler of a library window reach the one handler
// (or the plain box), the silent abort reaches nothing, and the window stays open.
#include "platform/ui/Application.h"

#include "platform/ui/Form.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The sender and text are those of the latest call; the count tells whether earlier calls were
// overwritten.
struct Seen {
    int calls = 0;
    QObject *sender = nullptr;
    QString text;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own application
// object and a count of 0.
class ApplicationTest : public testing::Test {
protected:
    zui::Application app;
    Seen seen;

    // Called only by the tests that want a handler. The others set their own or leave it out to
    // reach the plain box.
    void recordExceptions() {
        app.setOnException([this](QObject *sender, const std::exception &e) {
            ++seen.calls;
            seen.sender = sender;
            // Copies the text, because the exception may be gone once the handler returns.
            seen.text = QString::fromUtf8(e.what());
        });
    }
};

// A form whose key handler fails, as a form's handler with a database error would.
class FailingForm : public zui::Form {
public:
    explicit FailingForm(QWidget *owner)
        : Form(owner, QStringLiteral("F_Falha"), QStringLiteral("Falha")) {}

protected:
    // The exceptions leave a Qt event handler, and Qt does not support exceptions passing through
    // its event loop, so the form's base class has to stop them. Other keys go on to the base
    // class, which is how Esc gets its normal handling.
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_F5) {
            throw std::runtime_error("ORA-00942: table or view does not exist");
        }
        if (event->key() == Qt::Key_F6) {
            zui::silentAbort();
        }
        Form::keyPressEvent(event);
    }
};

TEST_F(ApplicationTest, DispatchHandsErrorsToTheHandlerAndDropsSilentAborts) {
    recordExceptions();
    QObject sender;
    // The return value tells whether the callable ran to its end: false for an error, a silent
    // abort or any other thrown value, true for the empty lambda below.
    EXPECT_FALSE(zui::dispatch(&sender, [] { throw std::runtime_error("falhou"); }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.sender, &sender);
    EXPECT_EQ(seen.text, QStringLiteral("falhou"));

    EXPECT_FALSE(zui::dispatch(&sender, [] { zui::silentAbort(); }));
    // An int carries no message, so the handler gets a fixed text in its place. This is the second
    // counted call, after "falhou".
    EXPECT_FALSE(zui::dispatch(&sender, [] { throw 42; }));
    EXPECT_EQ(seen.calls, 2) << "the silent abort is never handed on";
    EXPECT_EQ(seen.text, QStringLiteral("Erro desconhecido."));
    EXPECT_TRUE(zui::dispatch(&sender, [] {}));
}

TEST_F(ApplicationTest, WithoutHandlerTheErrorTextIsShownInAPlainBox) {
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set up before the error is raised, because the box blocks inside dispatch() until a button
    // is clicked.
    ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        icon = box->icon();
        box->buttons().first()->click();
    });
    zui::dispatch(nullptr, [] { throw std::runtime_error("Campo obrigatório"); });
    EXPECT_EQ(shown, QStringLiteral("Campo obrigatório"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(ApplicationTest, AFailingHandlerNeverCallsItselfAgain) {
    int calls = 0;
    app.setOnException([&](QObject *, const std::exception &) {
        ++calls;
        // An exception that leaves the handler goes to the plain box, not back to the handler,
        // which could otherwise go on for ever. The box shows this later error, not "original".
        throw std::runtime_error("do handler");
    });
    QStringList shown;
    ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
        shown << box->text();
        box->buttons().first()->click();
    });
    zui::dispatch(nullptr, [] { throw std::runtime_error("original"); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("do handler")});
}

TEST_F(ApplicationTest, ErrorsWhileTheHandlerIsBusyReachItUpToTheNestingLimit) {
    // A handler whose every call meets a new error in a window it shows: the nested errors
    // reach it until the limit, the next one goes to the plain box, and the chain ends there.
    QStringList seenTexts;
    app.setOnException([&](QObject *, const std::exception &e) {
        seenTexts << QString::fromUtf8(e.what());
        const QString next = QStringLiteral("aninhado %1").arg(seenTexts.size());
        // The nested error goes through a dispatch() of its own and does not leave the handler, so
        // it counts as a new error. Call 1 gets "original" and raises "aninhado 1"; call n gets
        // "aninhado n-1" and raises "aninhado n". With a limit of L, the box shows "aninhado L".
        zui::dispatch(nullptr, [&] { throw std::runtime_error(next.toStdString()); });
    });
    QStringList shown;
    ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
        shown << box->text();
        box->buttons().first()->click();
    });
    zui::dispatch(nullptr, [] { throw std::runtime_error("original"); });
    // Stops here on a wrong size, so first() and last() are never asked of an empty list.
    ASSERT_EQ(seenTexts.size(), zui::Application::kMaxHandlerNesting);
    EXPECT_EQ(seenTexts.first(), QStringLiteral("original"));
    EXPECT_EQ(seenTexts.last(), QStringLiteral("aninhado %1").arg(seenTexts.size() - 1));
    EXPECT_EQ(shown, QStringList{QStringLiteral("aninhado %1").arg(seenTexts.size())});
}

TEST_F(ApplicationTest, ErrorInAFormEventReachesTheHandlerAndTheFormStaysOpen) {
    recordExceptions();
    // The form lives on the stack although it has an owner. It is destroyed before the fixture's
    // application and leaves its parent then, so the owner does not delete it again.
    FailingForm form(app.window());
    form.show();
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.sender, &form);
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("ORA-00942")));
    QTest::keyClick(&form, Qt::Key_F6);
    // Still 1: the silent abort of F6 closed nothing and was not reported.
    EXPECT_EQ(seen.calls, 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "neither the errors nor Esc close a form";
}

TEST_F(ApplicationTest, ConnectedHandlersRunThroughDispatchWithTheSignalsSender) {
    recordExceptions();
    struct Target : QObject {
        int clicks = 0;
        void B_SairClick(QObject *) {
            ++clicks;
            throw std::runtime_error("no clique");
        }
    } target;
    QPushButton button;
    // The slot takes an object pointer, not the bool that clicked() sends, so zui::connect has to
    // adapt the call.
    zui::connect(&button, &QPushButton::clicked, &target, &Target::B_SairClick);
    // Starts as true because a button that is not checkable sends false, so the change proves that
    // the argument arrived.
    bool lambdaChecked = true;
    zui::connect(&button, &QPushButton::clicked, &target, [&](bool checked) {
        lambdaChecked = checked;
        zui::silentAbort();
    });
    // Both connected handlers run: the first one's exception is stopped before it can keep the
    // second from being called. Only that first error is counted, as the second handler ends in a
    // silent abort.
    button.click();
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.sender, &button);
    EXPECT_FALSE(lambdaChecked) << "the callable gets the signal's arguments";
}

TEST_F(ApplicationTest, ModalResultAndOwnership) {
    // QPointer becomes null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<zui::Form> form = new zui::Form(app.window(), QStringLiteral("F_Dono"), {});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->parent(), app.window());
    // Prepared first, since showModal() does not return until a modal result is set.
    ztest::whenModal<zui::Form>([](zui::Form *f) { f->setModalResult(zui::mrOk); });
    EXPECT_EQ(form->showModal(), zui::mrOk);
    EXPECT_EQ(zui::Application::instance(), &app);
    // Freed with the application object: the owner of forms nobody else frees.
    QWidget *window = app.window();
    // Deleting the window takes its child form with it, and the application must notice that its
    // window is gone.
    delete window;
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(app.hasWindow());
}

TEST(WaitCursor, RestoresThePreviousCursorOnEveryPath) {
    // A cursor left over from earlier code would make the last check fail for a reason outside
    // this test.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        zui::WaitCursor outer;
        {
            zui::WaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Override cursors form a stack in Qt: the inner object takes off only its own entry, so
        // the outer wait cursor is still in force.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Leaves the block by exception, so the outer cursor is restored by stack unwinding and
        // not by a normal end of scope.
        throw std::runtime_error("passo longo falhou");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
