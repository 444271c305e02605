// Masked date input that is always a date or empty.
#include "controls/DateMaskEdit.h"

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
    accepted_ = date.isValid() ? date.toString(pattern()) : QString();
    setText(accepted_);
}

void DateMaskEdit::focusOutEvent(QFocusEvent *event) {
    const QString typed = dateText();
    if (typed.isEmpty()) {
        accepted_.clear();
        setText(QString());
    } else if (QDate::fromString(typed, pattern()).isValid()) {
        accepted_ = typed;
    } else {
        setText(accepted_);
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace zelta
