// A data source over rows held in memory: the fixture of the engine's tests and benchmarks,
// and a way to print data that does not come from the database.
#pragma once

#include "platform/report/DataSource.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace zreport {

class MemoryTable : public DataSource {
public:
    struct Column {
        QString name;
        FieldType type{FieldType::String};
    };

    explicit MemoryTable(std::vector<Column> columns);

    // A null QVariant is a null value; dates are zelta::DateTime numbers.
    void appendRow(QList<QVariant> values);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int recNo() const { return current_; } // 0-based; rowCount() at eof

    int fieldCount() const override { return static_cast<int>(columns_.size()); }
    QString fieldName(int field) const override { return columns_.at(field).name; }
    FieldType fieldType(int field) const override { return columns_.at(field).type; }

    void first() override { current_ = 0; }
    void next() override;
    bool eof() const override { return current_ >= rowCount(); }

    bool isNull(int field) const override;
    QVariant value(int field) const override;
    QString displayText(int field) const override;

private:
    const QVariant &cell(int field) const;

    std::vector<Column> columns_;
    std::vector<QList<QVariant>> rows_;
    int current_{0};
};

} // namespace zreport
