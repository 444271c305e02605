// In-memory rows for the report engine.
#include "platform/report/MemoryTable.h"

#include "platform/core/DateTime.h"
#include "platform/core/DisplayFormat.h"

#include <stdexcept>

namespace zreport {

// Rows sit in a vector and the cursor current_ walks them from 0 to rowCount(). The reads
// isNull(), value() and displayText() go through cell(), which throws once the cursor is past the
// last row.
MemoryTable::MemoryTable(std::vector<Column> columns)
    : columns_(std::move(columns)) {}

void MemoryTable::appendRow(QList<QVariant> values) {
    if (values.size() != fieldCount()) {
        throw std::invalid_argument("MemoryTable: row width differs from the column count");
    }
    rows_.push_back(std::move(values));
}

void MemoryTable::next() {
    if (!eof()) {
        // With 3 rows the cursor stops at 3 and further calls leave it there.
        ++current_;
    }
}

const QVariant &MemoryTable::cell(int field) const {
    if (eof()) {
        throw std::out_of_range("MemoryTable: no current row");
    }
    // appendRow() has checked the row's width, so a field index from 0 to fieldCount() - 1 is
    // valid here.
    return rows_[static_cast<size_t>(current_)].at(field);
}

bool MemoryTable::isNull(int field) const {
    return cell(field).isNull();
}

QVariant MemoryTable::value(int field) const {
    return cell(field);
}

QString MemoryTable::displayText(int field) const {
    const QVariant &v = cell(field);
    if (v.isNull()) {
        return {};
    }
    switch (fieldType(field)) {
    case FieldType::Float:
        return zelta::formatFloat(QString(), v.toDouble());
    case FieldType::DateTime:
        return zelta::formatDateTime(QString(), v.toDouble());
    default:
        return v.toString();
    }
}

} // namespace zreport
