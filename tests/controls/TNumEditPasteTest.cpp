// Pasting into the numeric field: a number goes in as the digits the field holds, anything
// else is refused with a beep, whichever way the paste comes (Ctrl+V, Shift+Insert, menu).
#include "controls/TNumEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace zelta {
namespace {

// One row is one paste into a fresh field: the text and caret before it, the clipboard, then the
// text and number of beeps expected after it.
struct PasteCase {
    const char *name;
    int decimals;
    const char16_t *text;
    int caret; // -1: whole text selected
    const char16_t *clipboard;
    const char16_t *expected;
    int expectedBeeps;
};

// The first four rows are accepted without a beep and the other eight are refused, so their
// expected text repeats the starting text. In the first row the dot of "1.234,56" is dropped and
// the comma kept, giving "1234,56".
const PasteCase kPasteCases[] = {
    {"grouped number replaces all", 2, u"0,00", -1, u"1.234,56", u"1234,56", 0},
    {"sign and spaces", 2, u"0,00", -1, u" -5 ", u"-5", 0},
    {"digits at the caret", 2, u"12,3", 4, u"5", u"12,35", 0},
    {"thousands into a whole-number field", 0, u"0", -1, u"1.234", u"1234", 0},
    {"currency text refused", 2, u"0,00", -1, u"R$ 12", u"0,00", 1},
    {"letters refused", 2, u"0,00", -1, u"abc", u"0,00", 1},
    {"empty clipboard refused", 2, u"0,00", -1, u"", u"0,00", 1},
    {"more decimals than the places", 2, u"0,00", -1, u"12,345", u"0,00", 1},
    {"decimals into a whole-number field", 0, u"0", -1, u"1,5", u"0", 1},
    {"minus inside the number", 2, u"12", 1, u"-5", u"12", 1},
    {"second separator", 2, u"12,3", 1, u"4,5", u"12,3", 1},
    {"thousands after the decimals", 2, u"0,00", -1, u"1,2.3", u"0,00", 1},
};

TEST(TNumEditPaste, CtrlVTable) {
    for (const PasteCase &c : kPasteCases) {
        SCOPED_TRACE(c.name);
        // A new field and a new counter for each row keep a refused paste from affecting the next
        // row.
        TNumEdit edit;
        edit.resize(200, 24);
        int beeps = 0;
        edit.setBeepHandler([&beeps] { ++beeps; });
        edit.setDecimals(quint8(c.decimals));
        edit.setText(QString::fromUtf16(c.text));
        if (c.caret < 0) {
            edit.selectAll();
        } else {
            // The caret decides where the digits land: at 4 in "12,3" it is at the end, so "5"
            // gives "12,35". At 1 in "12", "-5" would give "1-52", which is refused.
            edit.setCursorPosition(c.caret);
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.expected));
        EXPECT_EQ(beeps, c.expectedBeeps);
        EXPECT_EQ(TNumEdit::ValueFromText(edit.text()),
                  TNumEdit::ValueFromText(QString::fromUtf16(c.expected)));
    }
}

// The two tests share a field holding "0,00" fully selected, so an accepted paste replaces it all
// and a refused one leaves it unchanged.
class PastePaths : public ::testing::Test {
protected:
    void SetUp() override {
        edit.resize(200, 24);
        edit.setBeepHandler([this] { ++beeps; });
        edit.setText(QStringLiteral("0,00"));
        edit.selectAll();
    }
    TNumEdit edit;
    int beeps = 0;
};

TEST_F(PastePaths, ShiftInsert) {
    QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(beeps, 1);
    // The text isn't selected again, so "7,5" as the result also shows that the refusal kept the
    // selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("7,5"));
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "7,5");
}

TEST_F(PastePaths, ContextMenu) {
    // The lambda returns nothing because the ASSERT macros need a void function; a failed one
    // leaves only the lambda, not the test.
    const auto pasteFromMenu = [this] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // Qt can append the shortcut to the action's text, so only the start is compared, in
            // the translation Qt itself uses.
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Closing the menu keeps the second call from finding this one as the active popup.
        menu->close();
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("doze"));
    pasteFromMenu();
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(beeps, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    edit.selectAll();
    pasteFromMenu();
    EXPECT_EQ(edit.text(), "12");
}

} // namespace
} // namespace zelta
