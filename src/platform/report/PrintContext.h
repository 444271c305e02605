// What a component may read while it is being laid out: the row it prints (the current row,
// or for group footers and the summary the kept last row of the group), the running sums,
// the page number and the moment the run started.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/report/DataSource.h"

#include <QString>
#include <QVariant>

namespace zreport {

// One field of one row, copied out of the data source so that it outlives the cursor.
struct FieldValue {
    QVariant value;
    QString text; // the source's plain text; filled only for fields printed without a format
    FieldType type{FieldType::String};
    bool isNull{true};
};

class PrintContext {
public:
    virtual ~PrintContext() = default;
    virtual const FieldValue &field(int slot) const = 0; // slot bound at the start of the run
    virtual double calcValue(int calcIndex) const = 0;   // index bound at the start of the run
    virtual int pageNumber() const = 0;                  // 1-based
    virtual zelta::DateTime printDateTime() const = 0;   // start of the run
};

} // namespace zreport
