// A field of the report's pipeline printed as text, through a display format when it has one
// ("#,##0.000" for numbers, "DD/MM/YYYY" for dates); without a format the value's plain text.
#pragma once

#include "platform/report/Component.h"
#include "platform/report/PrintContext.h"

namespace zreport {

class DBText : public TextComponent {
public:
    DBText(QString name, QString field, QRectF boxMm, FontSpec font, Alignment alignment,
           ComponentKind kind = ComponentKind::DBText)
        : TextComponent(kind, std::move(name), boxMm, std::move(font), alignment)
        , field_(std::move(field)) {}

    const QString &fieldName() const { return field_; }
    const QString &displayFormat() const { return format_; }
    void setDisplayFormat(const QString &format) { format_ = format; }

    QString text(const PrintContext &context) const override;

    // Row slot of the field, bound by the generator at the start of each run.
    int slot() const { return slot_; }
    void bindSlot(int slot) const { slot_ = slot; }

private:
    QString field_;
    QString format_;
    mutable int slot_{-1};
};

// A field whose whole text prints, broken into lines at words, stretching its band.
class DBMemo : public DBText {
public:
    DBMemo(QString name, QString field, QRectF boxMm, FontSpec font)
        : DBText(std::move(name), std::move(field), boxMm, std::move(font), Alignment::Left,
                 ComponentKind::DBMemo) {
        setWordWrap(true);
        setStretch(true);
    }
};

// Formats a field's value with a display format, by the field's type.
QString formatFieldValue(const FieldValue &value, const QString &format);

} // namespace zreport
