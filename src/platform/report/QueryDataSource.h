// A query of the database client as a report's data source. The pipeline reads the query's
// fields by name and moves its cursor; it never opens or closes the query, whose owner (the
// form) opens it before printing and keeps it open afterwards.
#pragma once

#include "platform/report/DataSource.h"

namespace zdb {
class Query;
}

namespace zreport {

class QueryDataSource : public DataSource {
public:
    explicit QueryDataSource(zdb::Query &query)
        : query_(query) {}

    int fieldCount() const override;
    QString fieldName(int field) const override;
    FieldType fieldType(int field) const override;

    void first() override;
    void next() override;
    bool eof() const override;

    bool isNull(int field) const override;
    QVariant value(int field) const override;
    QString displayText(int field) const override;

private:
    zdb::Query &query_;
};

} // namespace zreport
