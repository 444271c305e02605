// Entering and leaving the numeric field: the text it shows for editing, the range check that
// keeps the focus, and which focus changes count as leaving.
#include "controls/TNumEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zelta {
namespace {

class TNumEditFocus : public ::testing::Test {
protected:
    void SetUp() override {
        auto *layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new TNumEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setBeepHandler([this] { ++beeps; });
        other->setBeepHandler([this] { ++otherBeeps; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(other->hasFocus());
    }

    // Focus into `edit` with the Tab key, as a user moves between fields.
    void tabInto() {
        QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(edit->hasFocus());
    }
    void tabOut() { QTest::keyClick(edit, Qt::Key_Tab); }

    QWidget window;
    TNumEdit *edit = nullptr;
    TNumEdit *other = nullptr;
    int beeps = 0;
    int otherBeeps = 0;
};

TEST_F(TNumEditFocus, EnteringShowsTheFixedTextSelected) {
    QSignalSpy entered(edit, &TNumEdit::entered);
    edit->setText(QStringLiteral("1.234,5"));
    tabInto();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(TNumEditFocus, EmptyFieldShowsZeroAndTheFirstDigitReplacesIt) {
    edit->setText(QString());
    EXPECT_EQ(edit->paintedText(), "0,00");
    tabInto();
    EXPECT_EQ(edit->selectedText(), "0,00");
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(TNumEditFocus, OutOfRangeKeepsTheFocusAndSuppressesExit) {
    QSignalSpy exited(edit, &TNumEdit::exited);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    tabInto();
    QTest::keyClicks(edit, QStringLiteral("11"));
    tabOut();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edit->text(), "11"); // left as typed, all selected for the correction
    EXPECT_EQ(edit->selectedText(), "11");

    QTest::keyClick(edit, Qt::Key_5);
    tabOut();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(TNumEditFocus, OutOfRangeNotifiesInsteadOfBeeping) {
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    tabInto();
    QTest::keyClick(edit, Qt::Key_0);
    other->setFocus(Qt::MouseFocusReason); // a click elsewhere is leaving as well
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(TNumEditFocus, LimitsDecideWhoLeaves) {
    struct Case {
        const char *name;
        double min, max;
        const char *typed;
        bool leaves;
    };
    const Case cases[] = {
        {"no limits", 0, 0, "-5", true},
        {"inside", 1, 10, "10", true},
        {"below", 1, 10, "0,5", false},
        // With only a maximum, the minimum of 0 refuses negatives.
        {"only a maximum, negative", 0, 10, "-1", false},
        {"only a maximum, inside", 0, 10, "3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        edit->setMinValue(c.min);
        edit->setMaxValue(c.max);
        edit->setText(QString());
        tabInto();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed)); // replaces the selected "0,00"
        tabOut();
        EXPECT_EQ(other->hasFocus(), c.leaves);
        edit->setMinValue(0);
        edit->setMaxValue(0);
    }
}

TEST_F(TNumEditFocus, TwoFieldsOutOfRangeDoNotFightForTheFocus) {
    other->setValue(5);
    for (TNumEdit *e : {edit, other}) {
        e->setMinValue(1);
        e->setMaxValue(10);
    }
    tabInto();
    QSignalSpy otherExited(other, &TNumEdit::exited);
    QSignalSpy otherEntered(other, &TNumEdit::entered);
    QTest::keyClicks(edit, QStringLiteral("20"));
    tabOut();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(otherBeeps, 0); // the refused move never entered the other field
    EXPECT_EQ(otherEntered.count(), 0);
    EXPECT_EQ(otherExited.count(), 0);
}

TEST_F(TNumEditFocus, AnotherWindowIsNotLeaving) {
    QSignalSpy exited(edit, &TNumEdit::exited);
    QSignalSpy entered(edit, &TNumEdit::entered);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    tabInto();
    QTest::keyClicks(edit, QStringLiteral("99"));

    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(exited.count(), 0);

    dialog.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(entered.count(), 1); // coming back is not entering again
    EXPECT_EQ(edit->text(), "99");
}

TEST_F(TNumEditFocus, WindowShownAgainEntersAgain) {
    QSignalSpy entered(edit, &TNumEdit::entered);
    tabInto();
    window.hide();
    window.show();
    // The offscreen platform does not activate a window shown again by itself.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(TNumEditFocus, MousePressWhileUnfocusedSelectsAll) {
    edit->setValue(1234.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");
    // Focused, a press only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(TNumEditFocus, SettersSelectAllWhileFocused) {
    tabInto();
    edit->setCursorPosition(0);
    edit->setValue(1234567.891);
    EXPECT_EQ(edit->selectedText(), "1234567,89");
    edit->setCursorPosition(0);
    edit->setDecimals(0);
    EXPECT_EQ(edit->selectedText(), "1234568");
    edit->setCursorPosition(0);
    edit->setAlignment(Qt::AlignLeft);
    EXPECT_EQ(edit->selectedText(), "1234568");
}

} // namespace
} // namespace zelta
