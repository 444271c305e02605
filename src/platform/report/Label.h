// Fixed text on a band; the report or a before-print handler may change it between prints.
#pragma once

#include "platform/report/Component.h"

namespace zreport {

class Label : public TextComponent {
public:
    Label(QString name, QString text, QRectF boxMm, FontSpec font, Alignment alignment)
        : TextComponent(ComponentKind::Label, std::move(name), boxMm, std::move(font), alignment)
        , text_(std::move(text)) {}

    const QString &caption() const { return text_; }
    void setCaption(const QString &text) { text_ = text; }

    QString text(const PrintContext &) const override { return text_; }

private:
    QString text_;
};

} // namespace zreport
