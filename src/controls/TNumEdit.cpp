// The numeric edit's key filter, focus changes and value access.
#include "TNumEdit.h"

#include "controls/NumberText.h"
#include "platform/core/FormatSettings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace zelta {

namespace {

// Qt's line edit keeps its text this many pixels inside its contents rectangle (after
// textMargins()): the counterpart of the native edit's own left margin.
constexpr int kEditTextMargin = 2;

constexpr char16_t kCtrlC = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kCtrlV = 22;
constexpr char16_t kCtrlX = 24;
constexpr char16_t kCtrlBackspace = 127;

QChar decimalSeparator() {
    return FormatSettings::current().decimalSeparator;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The characters a key press types, numbered as the forms' event model numbers them:
// printable text, Backspace (8; 127 with Ctrl), Enter (13) and the Ctrl+letter control codes
// (Ctrl+C = 3, Ctrl+V = 22, ...). Navigation and editing keys, Tab, Esc and Alt combinations
// type nothing; they are the edit's own key actions.
QString typedChars(const QKeyEvent &event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const bool ctrl = mods & Qt::ControlModifier;
    if (key == Qt::Key_Backspace) {
        return QString(QChar(ctrl ? kCtrlBackspace : kBackspace));
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return QString(QChar(kEnter));
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        return {};
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return QString(QChar(char16_t(key - Qt::Key_A + 1)));
        }
        return {};
    }
    QString out;
    for (QChar c : event.text()) {
        if (c.isPrint()) {
            out += c;
        }
    }
    return out;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Dropped text would skip the character filter; the field takes text only from keys and
    // from its checked paste.
    setAcceptDrops(false);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment & Qt::AlignRight) {
        horizontal = Qt::AlignRight;
    } else if (alignment & Qt::AlignHCenter) {
        horizontal = Qt::AlignHCenter;
    }
    if (horizontal == (this->alignment() & Qt::AlignHorizontal_Mask)) {
        return;
    }
    // Top, as the painted value is: the text does not jump when the focus comes and goes.
    QLineEdit::setAlignment(horizontal | Qt::AlignTop);
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(quint8 decimals) {
    const double current = value();
    decimals_ = decimals;
    setText(fixedNumberText(current, decimals_));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    if (show == showSeparator_) {
        return;
    }
    showSeparator_ = show;
    update();
}

double TNumEdit::value() const {
    // A named field created without a value shows its name.
    if (text() == objectName()) {
        return 0;
    }
    return ValueFromText(text());
}

void TNumEdit::setValue(double value) {
    setText(fixedNumberText(value, decimals_));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setCtl3D(bool on) {
    if (on == ctl3D_) {
        return;
    }
    ctl3D_ = on;
    update();
}

double TNumEdit::ValueFromText(const QString &text) {
    return numberFromText(text);
}

bool TNumEdit::RangeValid() {
    if (maxValue_ == 0 && minValue_ == 0) {
        return true;
    }
    const double current = value();
    if (!(current > maxValue_ || current < minValue_)) {
        return true;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange))) {
        emit outOfRange();
    } else {
        beep();
    }
    selectAll();
    const QScopedValueRollback refocusing(refocusing_, true);
    setFocus(Qt::OtherFocusReason);
    return false;
}

QPoint TNumEdit::unfocusedTextOffset() const {
    const int border = !hasFrame() ? 0 : (ctl3D_ ? 1 : 2);
    return {textMargins().left() + kEditTextMargin + border, border};
}

QString TNumEdit::paintedText() const {
    return showSeparator_ ? groupedNumberText(value(), decimals_) : fixedText();
}

QString TNumEdit::fixedText() const {
    return fixedNumberText(value(), decimals_);
}

int TNumEdit::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

QString TNumEdit::withSelectionReplaced(const QString &insert) const {
    QString out = text();
    if (hasSelectedText()) {
        out.replace(selectionStart(), selectionLength(), insert);
    } else {
        out.insert(cursorPosition(), insert);
    }
    return out;
}

QRect TNumEdit::clientRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

// The box does not scroll: what does not fit its visible width cannot be typed.
bool TNumEdit::fits(const QString &candidate) const {
    if (candidate.size() > maxLength()) {
        return false;
    }
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const int room =
        clientRect().marginsRemoved(textMargins()).width() - 2 * kEditTextMargin - cursorWidth;
    return fontMetrics().horizontalAdvance(candidate) <= room;
}

void TNumEdit::beep() {
    if (beep_) {
        beep_();
    } else {
        QApplication::beep();
    }
}

void TNumEdit::reject() {
    beep();
    PendingKey = QChar();
}

// ---- entering and leaving ----

void TNumEdit::focusInEvent(QFocusEvent *event) {
    const Qt::FocusReason reason = event->reason();
    const bool returning =
        refocusing_ ||
        (entered_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason));
    if (returning) {
        QLineEdit::focusInEvent(event);
        return;
    }
    entered_ = true;
    setText(fixedText());
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    selectOnPress_ = reason == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event) {
    const Qt::FocusReason reason = event->reason();
    // Another window or a menu taking the focus is not leaving the field.
    const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                      reason == Qt::MenuBarFocusReason;
    if (away || !entered_) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    if (!RangeValid()) {
        return;
    }
    entered_ = false;
    update();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumEdit::hideEvent(QHideEvent *event) {
    // A window closed and shown again is entered afresh; a minimised one is not.
    if (!event->spontaneous()) {
        entered_ = false;
    }
    QLineEdit::hideEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent *event) {
    const bool selectAfter = selectOnPress_ && event->button() == Qt::LeftButton;
    selectOnPress_ = false;
    QLineEdit::mousePressEvent(event);
    if (selectAfter) {
        selectAll();
    }
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// ---- keys ----

void TNumEdit::keyPressEvent(QKeyEvent *event) {
    int key = event->key();
    if (onKeyDown_) {
        onKeyDown_(key, event->modifiers());
    }
    const QString chars = typedChars(*event);
    if (chars.isEmpty()) {
        if (key == 0) {
            event->accept();
            return;
        }
        // Without its text: a key that types nothing here must not type through the base.
        QKeyEvent action(event->type(), key, event->modifiers(), QString(), event->isAutoRepeat(),
                         event->count());
        if (!isReadOnly() && action.matches(QKeySequence::Paste)) {
            pasteNumber(QClipboard::Clipboard);
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(&action);
        event->setAccepted(action.isAccepted());
        return;
    }
    if (isReadOnly()) {
        // Nothing can change the text: copy and selection work as in any read-only box.
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar c : chars) {
        typeChar(c);
    }
    event->accept();
}

void TNumEdit::inputMethodEvent(QInputMethodEvent *event) {
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Composed text is typed character by character, through the same filter as keys.
    for (QChar c : event->commitString()) {
        if (c.isPrint()) {
            typeChar(c);
        }
    }
    event->accept();
}

void TNumEdit::typeChar(QChar ch) {
    QChar key = ch;
    if (onKeyPress_) {
        onKeyPress_(key);
    }
    PendingKey = key;
    if (!PendingKey.isNull()) {
        filterChar();
    }
    if (PendingKey == u'-') {
        toggleSign();
    }
    if (!PendingKey.isNull() && PendingKey == decimalSeparator()) {
        jumpToDecimals();
    }
    if (!PendingKey.isNull()) {
        limitDecimals();
    }
    if (!PendingKey.isNull()) {
        deliver(PendingKey);
    }
    PendingKey = QChar();
}

void TNumEdit::filterChar() {
    const QChar separator = decimalSeparator();
    if (PendingKey == u',' || PendingKey == u'.') {
        PendingKey = separator;
    }
    const char16_t k = PendingKey.unicode();
    const bool accepted = k == kCtrlC || k == kBackspace || k == kCtrlV || k == kCtrlX ||
                          k == u',' || k == u'-' || k == u'.' || isDigit(PendingKey) ||
                          PendingKey == separator;
    if (!accepted) {
        reject();
        return;
    }
    // Nothing goes in front of the minus sign.
    if (value() < 0 && selStart() == 0 && selectionLength() == 0 && PendingKey != u'-') {
        reject();
        return;
    }
    if (PendingKey == separator && decimals_ == 0) {
        reject();
    }
}

void TNumEdit::toggleSign() {
    const QString current = text();
    const qsizetype length = current.size();
    if (selectionLength() == length) {
        return; // the minus replaces the whole text
    }
    const int start = selStart();
    const double v = value();
    QString toggled = current;
    if (v > 0) {
        toggled.prepend(u'-');
    } else if (v < 0) {
        toggled.remove(0, 1);
    }
    if (toggled.size() > maxLength()) {
        reject(); // the line edit would cut a digit off the end
        return;
    }
    if (toggled != current) {
        setText(toggled);
    }
    setCursorPosition(std::max<int>(0, start + int(toggled.size() - length)));
    PendingKey = QChar();
}

void TNumEdit::jumpToDecimals() {
    const QString current = text();
    const int length = int(current.size());
    const int selected = selectionLength();
    const int start = selStart();
    const int position = int(current.indexOf(decimalSeparator())) + 1; // 1-based, 0 if none
    if (position > 0 && selected != length) {
        setCursorPosition(position);
        PendingKey = QChar();
        return;
    }
    if (selected != length && start + decimals_ < length) {
        setText(current.left(start + decimals_));
        setCursorPosition(start);
    }
}

void TNumEdit::limitDecimals() {
    const QString current = text();
    const int length = int(current.size());
    const int start = selStart();
    const int position = int(current.indexOf(decimalSeparator())) + 1;
    if (position == 0 || start < position || length - position < decimals_ ||
        selectionLength() != 0) {
        return;
    }
    // Backspace and the clipboard keys pass; only a digit can overflow the places.
    if (!isDigit(PendingKey)) {
        return;
    }
    if (start < length) {
        setText(current.left(length - 1));
        setCursorPosition(start);
    } else {
        reject();
    }
}

void TNumEdit::deliver(QChar ch) {
    switch (ch.unicode()) {
    case kCtrlC:
        copy();
        return;
    case kBackspace:
        backspace();
        return;
    case kCtrlV:
        pasteNumber(QClipboard::Clipboard);
        return;
    case kCtrlX:
        cut();
        return;
    default:
        break;
    }
    if (!fits(withSelectionReplaced(QString(ch)))) {
        beep();
        return;
    }
    insert(QString(ch));
}

// A paste goes in only as a number the user could have typed, or not at all (with the beep):
// "R$ 1.234,56" would otherwise sit in the field and read as something else.
void TNumEdit::pasteNumber(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const FormatSettings &settings = FormatSettings::current();
    const QString pasted = pastedNumberText(QGuiApplication::clipboard()->text(mode), settings);
    if (pasted.isNull()) {
        beep();
        return;
    }
    const QString result = withSelectionReplaced(pasted);
    if (!isTypableNumber(result, decimals_, settings) || !fits(result)) {
        beep();
        return;
    }
    insert(pasted);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste goes through the same check as the keys. Qt names the action from 6.5
    // on; before, its label is Qt's own translation of "&Paste".
    const QString pasteLabel = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == u"edit-paste" || action->text().startsWith(pasteLabel)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { pasteNumber(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

// ---- painting ----

void TNumEdit::paintEvent(QPaintEvent *event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event); // the text being edited, with caret and selection
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled
                     : (isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    const QRect contents = clientRect();
    painter.translate(contents.topLeft());
    QRect rect(0, 0, contents.width(), contents.height());
    if (!ctl3D_ && hasFrame()) {
        painter.setPen(palette().color(group, QPalette::WindowText));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }

    const QString shown = paintedText();
    const QFontMetrics metrics(font());
    const QPoint margins = unfocusedTextOffset();
    const int width = metrics.horizontalAdvance(shown);
    const int right = rect.x() + rect.width(); // one past the last pixel
    int x = margins.x();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) {
        x = right - width - margins.x() - 1;
    } else if (horizontal & Qt::AlignHCenter) {
        x = (rect.x() + right - width) / 2;
    }

    painter.fillRect(rect, palette().color(group, QPalette::Base));
    painter.setClipRect(rect);
    painter.setFont(font());
    painter.setPen(palette().color(group, QPalette::Text)); // grey text when disabled
    painter.drawText(x, margins.y() + metrics.ascent(), shown);
}

} // namespace zelta
