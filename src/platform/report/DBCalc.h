// A running sum of a pipeline field, shown through a display format. It adds every row the
// report prints and restarts at zero when its reset group starts a new group (never when it
// has none), so in that group's footer it shows the group's total.
#pragma once

#include "platform/report/Component.h"

namespace zreport {

class Group;

class DBCalc : public TextComponent {
public:
    DBCalc(QString name, QString field, QRectF boxMm, FontSpec font, Alignment alignment)
        : TextComponent(ComponentKind::DBCalc, std::move(name), boxMm, std::move(font), alignment)
        , field_(std::move(field)) {}

    const QString &fieldName() const { return field_; }
    const QString &displayFormat() const { return format_; }
    void setDisplayFormat(const QString &format) { format_ = format; }

    const Group *resetGroup() const { return resetGroup_; }
    void setResetGroup(const Group *group) { resetGroup_ = group; }

    QString text(const PrintContext &context) const override;

    // Bound by the generator at the start of each run.
    int slot() const { return slot_; }
    int calcIndex() const { return calcIndex_; }
    void bind(int slot, int calcIndex) const {
        slot_ = slot;
        calcIndex_ = calcIndex;
    }

private:
    QString field_;
    QString format_;
    const Group *resetGroup_{nullptr};
    mutable int slot_{-1};
    mutable int calcIndex_{-1};
};

} // namespace zreport
