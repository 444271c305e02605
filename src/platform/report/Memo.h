// Fixed lines of text that break at words within the box and stretch their band downwards.
#pragma once

#include "platform/report/Component.h"

#include <QStringList>

namespace zreport {

class Memo : public TextComponent {
public:
    Memo(QString name, QStringList lines, QRectF boxMm, FontSpec font)
        : TextComponent(ComponentKind::Memo, std::move(name), boxMm, std::move(font),
                        Alignment::Left)
        , lines_(std::move(lines)) {
        setWordWrap(true);
        setStretch(true);
    }

    const QStringList &lines() const { return lines_; }
    void setLines(const QStringList &lines) { lines_ = lines; }

    QString text(const PrintContext &) const override { return lines_.join(u'\n'); }

private:
    QStringList lines_;
};

} // namespace zreport
