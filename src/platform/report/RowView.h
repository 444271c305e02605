// What a before-print handler reads: the row the generator lays out, read only. It is the row
// the band prints: the current row for group headers and the detail, the group's last row for
// group footers and the summary, and no row at all for a report without rows. Handlers read
// it instead of the cursor behind the pipeline, which may already stand on another row.
#pragma once

#include "platform/report/PrintContext.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace zreport {

class DataPipeline;

class RowView {
public:
    RowView() = default; // no row
    // `slotOfField`: for each field of the pipeline's source, its index in `row`.
    RowView(const DataPipeline &pipeline, const std::vector<int> &slotOfField,
            const std::vector<FieldValue> &row)
        : pipeline_(&pipeline)
        , slotOfField_(&slotOfField)
        , row_(&row) {}

    bool hasRow() const { return row_ != nullptr; }

    // By field name, ignoring case; ReportError for a field the source does not have. Without
    // a row every field reads as null.
    bool isNull(const QString &field) const;
    QVariant value(const QString &field) const;   // null QVariant when null
    QString asString(const QString &field) const; // the plain value as text; "" when null

private:
    const FieldValue *find(const QString &field) const;

    const DataPipeline *pipeline_{nullptr};
    const std::vector<int> *slotOfField_{nullptr};
    const std::vector<FieldValue> *row_{nullptr};
};

} // namespace zreport
