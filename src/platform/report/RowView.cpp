// Reading the laid-out row by field name.
#include "platform/report/RowView.h"

#include "platform/report/DataPipeline.h"

namespace zreport {

// Answers reads by field name from the row it points to, in two lookups: name to source field
// index, then index to slot in the row. The public readers turn a nullptr from find(), meaning no
// row, into a null result; the field name is then not checked at all.
const FieldValue *RowView::find(const QString &field) const {
    if (row_ == nullptr) {
        return nullptr;
    }
    const int index = pipeline_->fieldIndex(field);
    const int slot = (*slotOfField_)[static_cast<size_t>(index)];
    return &(*row_)[static_cast<size_t>(slot)];
}

bool RowView::isNull(const QString &field) const {
    const FieldValue *value = find(field);
    return value == nullptr || value->isNull;
}

QVariant RowView::value(const QString &field) const {
    const FieldValue *value = find(field);
    return value == nullptr || value->isNull ? QVariant() : value->value;
}

QString RowView::asString(const QString &field) const {
    const FieldValue *value = find(field);
    return value == nullptr || value->isNull ? QString() : value->value.toString();
}

} // namespace zreport
