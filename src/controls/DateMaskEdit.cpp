// Masked date input that refuses to be left with an impossible date.
#include "controls/DateMaskEdit.h"

#include "platform/ui/Application.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SilentAbort.h"

#include <QFocusEvent>

namespace zelta {

namespace {

const QString &pattern() {
    static const QString p = QStringLiteral("dd/MM/yyyy");
    return p;
}

bool hasDigits(const QString &text) {
    for (QChar c : text) {
        if (c.isDigit()) {
            return true;
        }
    }
    return false;
}

} // namespace

DateMaskEdit::DateMaskEdit(QWidget *parent)
    : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(QString());
}

QString DateMaskEdit::dateText() const {
    return hasDigits(text()) ? text() : QString();
}

QDate DateMaskEdit::date() const {
    return QDate::fromString(dateText(), pattern());
}

void DateMaskEdit::setDate(const QDate &date) {
    setText(date.isValid() ? date.toString(pattern()) : QString());
}

void DateMaskEdit::focusOutEvent(QFocusEvent *event) {
    const Qt::FocusReason reason = event->reason();
    // Another window (the message box below included) or a menu taking the focus is not
    // leaving the field.
    const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                      reason == Qt::MenuBarFocusReason;
    const QString typed = dateText();
    if (away || typed.isEmpty() || QDate::fromString(typed, pattern()).isValid()) {
        if (!away && typed.isEmpty()) {
            setText(QString()); // no stray separators left in the mask
        }
        QLineEdit::focusOutEvent(event);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    zui::dispatch(this, [&] {
        zui::messageDlg(QStringLiteral("'%1' não é uma data válida.").arg(typed),
                        zui::MsgDlgType::Error, zui::MsgDlgButton::OK, window());
        zui::silentAbort();
    });
}

} // namespace zelta
