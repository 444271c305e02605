// A group of consecutive rows with the same value of its break field, with a header printed
// when the value changes and a footer after the group's last row. Groups nest in the order
// the report adds them: the first is the outermost.
#pragma once

#include "platform/report/Band.h"

#include <QString>

namespace zreport {

class Group {
public:
    Group(QString name, QString breakField)
        : name_(std::move(name))
        , breakField_(std::move(breakField)) {}
    Group(const Group &) = delete;
    Group &operator=(const Group &) = delete;

    const QString &name() const { return name_; }
    const QString &breakField() const { return breakField_; }

    Band &header() { return header_; }
    const Band &header() const { return header_; }
    Band &footer() { return footer_; }
    const Band &footer() const { return footer_; }

    // When the group goes on over a page break, its header prints again at the top of the new
    // page, as it last printed (its before-print handler does not run again for the repeat).
    bool reprintsOnSubsequentPage() const { return reprint_; }
    void setReprintOnSubsequentPage(bool on) { reprint_ = on; }

    int breakSlot() const { return slot_; } // bound by the generator at the start of each run
    void bindBreakSlot(int slot) const { slot_ = slot; }

private:
    QString name_;
    QString breakField_;
    Band header_{BandKind::GroupHeader};
    Band footer_{BandKind::GroupFooter};
    bool reprint_{false};
    mutable int slot_{-1};
};

} // namespace zreport
