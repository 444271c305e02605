// A date field with masked input: the user types the digits of dd/mm/yyyy over a fixed
// pattern, or leaves it empty. Leaving it for another control of its window with an impossible
// or incomplete date shows "'31/02/2024' não é uma data válida.", keeps the focus and the text
// as typed, and ends with the silent abort through the dispatch point, so a command that took
// the focus away (a print button) stops there. Going to another window is not leaving it.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace zelta {

class DateMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateMaskEdit(QWidget *parent = nullptr);

    // "dd/mm/yyyy" or what was typed of it, or empty when no digit is given.
    QString dateText() const;
    // Invalid when empty.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
};

} // namespace zelta
