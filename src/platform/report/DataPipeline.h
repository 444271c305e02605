// A named link between a report and its data source. Field names are looked up ignoring case;
// the pipeline never opens the source, it reads what its owner has opened.
#pragma once

#include "platform/report/DataSource.h"

#include <QString>

namespace zreport {

class DataPipeline {
public:
    const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    DataSource *dataSource() const { return source_; }
    void setDataSource(DataSource *source) { source_ = source; } // not owned

    // Index of a field of the source; ReportError when the source has no such field.
    int fieldIndex(const QString &field) const;

private:
    QString name_;
    DataSource *source_{nullptr};
};

} // namespace zreport
