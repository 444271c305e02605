// A value of the run itself: the page number, or the date (and time) the run started.
#pragma once

#include "platform/report/Component.h"

namespace zreport {

enum class SystemVariableKind {
    PageNumber, // "1", "2", ...
    PrintDate,  // the display format, or the short date format without one
    PrintDateTime
};

class SystemVariable : public TextComponent {
public:
    SystemVariable(QString name, SystemVariableKind variable, QRectF boxMm, FontSpec font,
                   Alignment alignment)
        : TextComponent(ComponentKind::SystemVariable, std::move(name), boxMm, std::move(font),
                        alignment)
        , variable_(variable) {}

    SystemVariableKind variable() const { return variable_; }
    const QString &displayFormat() const { return format_; }
    void setDisplayFormat(const QString &format) { format_ = format; }

    QString text(const PrintContext &context) const override;

private:
    SystemVariableKind variable_;
    QString format_;
};

} // namespace zreport
