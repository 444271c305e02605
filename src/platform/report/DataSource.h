// What a data pipeline reads: a forward cursor over rows of named, typed fields. The report
// never opens or closes a source; whoever owns it opens it before printing. The database
// client's query is adapted to this interface; MemoryTable serves tests and benchmarks.
#pragma once

#include <QString>
#include <QVariant>

namespace zreport {

enum class FieldType { String, Integer, Float, DateTime, Boolean, Other };

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual FieldType fieldType(int field) const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    // Of the current row. DateTime values are zelta::DateTime (days since 30/12/1899).
    virtual bool isNull(int field) const = 0;
    virtual QVariant value(int field) const = 0;
    // The value's plain text; dates in the process's short date format; empty for null.
    virtual QString displayText(int field) const = 0;

    // Index of the field named `name`, ignoring case; -1 when there is none.
    int fieldIndex(const QString &name) const {
        for (int i = 0; i < fieldCount(); ++i) {
            if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace zreport
