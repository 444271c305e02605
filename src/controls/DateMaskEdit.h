// A date field with masked input: the user types the digits of dd/mm/yyyy over a fixed
// pattern, or leaves it empty. Leaving it with an incomplete or impossible date puts back the
// last date it held, so its text is always a date in the short date format or empty.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace zelta {

class DateMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateMaskEdit(QWidget *parent = nullptr);

    // "dd/mm/yyyy", or empty when no date is given.
    QString dateText() const;
    // Invalid when empty.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString accepted_; // the last complete date, or empty
};

} // namespace zelta
