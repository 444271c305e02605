// Typing into the numeric field: each key's effect on text, caret and beep, with a comma and
// with a dot as the decimal separator, and the key hooks the forms attach.
#include "controls/TNumEdit.h"
#include "platform/core/FormatSettings.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace zelta {
namespace {

struct KeyCase {
    const char *name;
    int decimals;
    const char *text; // ',' stands for the decimal separator of the run
    int caret;
    int selStart; // selection [selStart, selStart + selLength) when selLength > 0
    int selLength;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *expectedText;
    int expectedCaret;
    int expectedBeeps;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// With two decimals unless the case says otherwise.
const KeyCase kKeyCases[] = {
    {"dot types the separator", 2, "12", 2, 0, 0, Qt::Key_Period, kNone, "12,", 3, 0},
    {"comma types the separator", 2, "12", 2, 0, 0, Qt::Key_Comma, kNone, "12,", 3, 0},
    {"separator refused without decimals", 0, "12", 2, 0, 0, Qt::Key_Comma, kNone, "12", 2, 1},
    {"separator jumps to the existing one", 2, "12,34", 1, 0, 0, Qt::Key_Period, kNone, "12,34", 3,
     0},
    // Caret at 1, two places: "12345" is cut to "123" and the separator typed after the "1".
    {"separator cuts digits beyond the places", 2, "12345", 1, 0, 0, Qt::Key_Comma, kNone, "1,23",
     2, 0},
    {"separator at the end appends", 2, "12345", 5, 0, 0, Qt::Key_Comma, kNone, "12345,", 6, 0},
    {"separator replaces the whole selection", 2, "12,34", 0, 0, 5, Qt::Key_Comma, kNone, ",", 1,
     0},
    // Full decimal places: the last digit goes and the typed one takes the caret's place.
    {"digit overwrites in full decimals", 2, "12,34", 4, 0, 0, Qt::Key_9, kNone, "12,39", 5, 0},
    {"digit after the separator shifts right", 2, "12,34", 3, 0, 0, Qt::Key_9, kNone, "12,93", 4,
     0},
    {"digit at the end of full decimals", 2, "12,34", 5, 0, 0, Qt::Key_5, kNone, "12,34", 5, 1},
    {"digit into decimals not yet full", 2, "12,3", 4, 0, 0, Qt::Key_4, kNone, "12,34", 5, 0},
    {"digit replaces a selected decimal", 2, "12,34", 0, 3, 1, Qt::Key_9, kNone, "12,94", 4, 0},
    {"backspace in full decimals", 2, "12,34", 4, 0, 0, Qt::Key_Backspace, kNone, "12,4", 3, 0},
    {"backspace at the end", 2, "12,34", 5, 0, 0, Qt::Key_Backspace, kNone, "12,3", 4, 0},
    {"digit into an empty field", 2, "", 0, 0, 0, Qt::Key_7, kNone, "7", 1, 0},
    {"keypad digit", 2, "1", 1, 0, 0, Qt::Key_5, Qt::KeypadModifier, "15", 2, 0},
    {"minus makes negative beside the same digit", 2, "15,00", 1, 0, 0, Qt::Key_Minus, kNone,
     "-15,00", 2, 0},
    {"minus makes positive again", 2, "-15,00", 2, 0, 0, Qt::Key_Minus, kNone, "15,00", 1, 0},
    {"minus at the start of a negative", 2, "-15", 0, 0, 0, Qt::Key_Minus, kNone, "15", 0, 0},
    {"minus on zero does nothing", 2, "0,00", 1, 0, 0, Qt::Key_Minus, kNone, "0,00", 1, 0},
    {"minus replaces the whole selection", 2, "15,00", 0, 0, 5, Qt::Key_Minus, kNone, "-", 1, 0},
    {"minus into an empty field", 2, "", 0, 0, 0, Qt::Key_Minus, kNone, "-", 1, 0},
    {"minus with part selected toggles", 2, "15,00", 0, 1, 2, Qt::Key_Minus, kNone, "-15,00", 2, 0},
    {"nothing in front of the minus", 2, "-12", 0, 0, 0, Qt::Key_5, kNone, "-12", 0, 1},
    {"backspace in front of the minus", 2, "-12", 0, 0, 0, Qt::Key_Backspace, kNone, "-12", 0, 1},
    {"letter refused", 2, "12", 2, 0, 0, Qt::Key_A, kNone, "12", 2, 1},
    {"space refused", 2, "12", 2, 0, 0, Qt::Key_Space, kNone, "12", 2, 1},
    {"enter refused", 2, "12", 2, 0, 0, Qt::Key_Return, kNone, "12", 2, 1},
    {"ctrl+a refused", 2, "12", 2, 0, 0, Qt::Key_A, kCtrl, "12", 2, 1},
    {"ctrl+z refused", 2, "12", 2, 0, 0, Qt::Key_Z, kCtrl, "12", 2, 1},
    {"ctrl+backspace refused", 2, "12,34", 5, 0, 0, Qt::Key_Backspace, kCtrl, "12,34", 5, 1},
    // Copy and cut with nothing selected leave full decimal places alone.
    {"ctrl+c in full decimals", 2, "12,34", 4, 0, 0, Qt::Key_C, kCtrl, "12,34", 4, 0},
    {"ctrl+x in full decimals", 2, "12,34", 4, 0, 0, Qt::Key_X, kCtrl, "12,34", 4, 0},
    {"ctrl+x cuts the selection", 2, "12,34", 0, 0, 2, Qt::Key_X, kCtrl, ",34", 0, 0},
    // Keys that type nothing are the edit's own.
    {"delete is the edit's own", 2, "12,34", 0, 0, 0, Qt::Key_Delete, kNone, "2,34", 0, 0},
    {"arrow moves the caret", 2, "12,34", 0, 0, 0, Qt::Key_Right, kNone, "12,34", 1, 0},
};

QString withSeparator(const char *text, QChar separator) {
    QString out = QString::fromLatin1(text);
    out.replace(u',', separator);
    return out;
}

void runKeyCases(QChar separator) {
    FormatSettingsGuard guard;
    FormatSettings::current().decimalSeparator = separator;
    FormatSettings::current().thousandSeparator = separator == u',' ? u'.' : u',';
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(std::string(c.name) + " / separator " + char(separator.unicode()));
        TNumEdit edit;
        edit.resize(200, 24);
        int beeps = 0;
        edit.setBeepHandler([&beeps] { ++beeps; });
        edit.setDecimals(quint8(c.decimals));
        edit.setText(withSeparator(c.text, separator));
        if (c.selLength > 0) {
            edit.setSelection(c.selStart, c.selLength);
        } else {
            edit.setCursorPosition(c.caret);
        }
        QTest::keyClick(&edit, c.key, c.modifiers);
        EXPECT_EQ(edit.text(), withSeparator(c.expectedText, separator));
        EXPECT_EQ(edit.cursorPosition(), c.expectedCaret);
        EXPECT_EQ(beeps, c.expectedBeeps);
    }
}

TEST(TNumEditKeys, CommaSeparator) {
    runKeyCases(u',');
}

TEST(TNumEditKeys, DotSeparator) {
    runKeyCases(u'.');
}

TEST(TNumEditKeys, TypingKeepsAtMostTheDecimalPlaces) {
    TNumEdit edit;
    edit.resize(200, 24);
    int beeps = 0;
    edit.setBeepHandler([&beeps] { ++beeps; });
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("1234.5678"));
    EXPECT_EQ(edit.text(), "1234,56");
    EXPECT_EQ(beeps, 2); // the "7" and the "8"
    EXPECT_DOUBLE_EQ(edit.value(), 1234.56);
}

TEST(TNumEditKeys, ComposedTextGoesThroughTheFilter) {
    TNumEdit edit;
    edit.resize(200, 24);
    int beeps = 0;
    edit.setBeepHandler([&beeps] { ++beeps; });
    edit.setText(QString());
    QInputMethodEvent event(QString(), {});
    event.setCommitString(QStringLiteral("1a2.5"));
    QApplication::sendEvent(&edit, &event);
    EXPECT_EQ(edit.text(), "12,5");
    EXPECT_EQ(beeps, 1);
}

TEST(TNumEditKeys, ReadOnlyTextDoesNotChange) {
    TNumEdit edit;
    edit.resize(200, 24);
    edit.setValue(15);
    edit.setReadOnly(true);
    edit.setCursorPosition(1);
    for (Qt::Key key : {Qt::Key_Minus, Qt::Key_5, Qt::Key_Comma, Qt::Key_Backspace}) {
        QTest::keyClick(&edit, key);
    }
    EXPECT_EQ(edit.text(), "15,00");
}

TEST(TNumEditKeys, BoxDoesNotScrollPastItsWidth) {
    TNumEdit edit;
    edit.resize(60, 24);
    edit.setDecimals(0);
    int beeps = 0;
    edit.setBeepHandler([&beeps] { ++beeps; });
    edit.setText(QString());
    QTest::keyClicks(&edit, QString(40, u'9'));
    const int typed = int(edit.text().size());
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 40);
    EXPECT_EQ(beeps, 40 - typed);
    // What was typed is still in view.
    EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.text()), edit.contentsRect().width());
}

TEST(TNumEditKeys, KeyDownSeesKeysFirst) {
    TNumEdit edit;
    edit.resize(200, 24);
    edit.setText(QStringLiteral("12,34"));
    edit.setCursorPosition(0);
    std::vector<std::pair<int, Qt::KeyboardModifiers>> seen;
    edit.setOnKeyDown([&seen, &edit](int &key, Qt::KeyboardModifiers shift) {
        if (key != Qt::Key_Shift) {
            seen.emplace_back(key, shift);
        }
        EXPECT_EQ(edit.text(), "12,34"); // before the field acted on it
        if (key == Qt::Key_Right) {
            key = 0; // cancels the caret movement
        }
        if (key == Qt::Key_Home) {
            key = Qt::Key_End; // the edit acts on the changed key
        }
    });
    QTest::keyClick(&edit, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(edit.cursorPosition(), 0);
    QTest::keyClick(&edit, Qt::Key_Home);
    EXPECT_EQ(edit.cursorPosition(), 5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, Qt::Key_F3);
    EXPECT_EQ(seen[0].second, Qt::ShiftModifier);
    EXPECT_EQ(seen[1].first, Qt::Key_Right);
}

TEST(TNumEditKeys, ClearingAKeyStillTypesItsCharacter) {
    // Key-down and the character it types are separate steps: only the key-press hook
    // cancels a character.
    TNumEdit edit;
    edit.resize(200, 24);
    edit.setText(QString());
    edit.setOnKeyDown([](int &key, Qt::KeyboardModifiers) { key = 0; });
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.text(), "7");
}

TEST(TNumEditKeys, KeyPressMayChangeOrCancelTheCharacter) {
    TNumEdit edit;
    edit.resize(200, 24);
    int beeps = 0;
    edit.setBeepHandler([&beeps] { ++beeps; });
    edit.setText(QString());
    edit.setOnKeyPress([](QChar &key) {
        if (key == u'a') {
            key = u'5';
        } else if (key == u'\r') {
            key = QChar(); // a form taking Enter for itself: no beep
        }
    });
    QTest::keyClick(&edit, Qt::Key_A);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "5");
    EXPECT_EQ(beeps, 0);
}

} // namespace
} // namespace zelta
