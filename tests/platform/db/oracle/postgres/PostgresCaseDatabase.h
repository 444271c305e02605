// A fresh database on the suite's PostgreSQL server for each case file, with an ICU pt-BR
// default collation (text must still compare byte-wise through the dialect), reached through
// the native driver with the Oracle dialect.
#pragma once

#include "DriverCaseDatabase.h"

#include <QString>

namespace zdb::oracle::test {

class PostgresCaseDatabase : public DriverCaseDatabase {
public:
    PostgresCaseDatabase();
    ~PostgresCaseDatabase() override;
    std::string target() const override { return "postgresql"; }
    // The parameters of a further connection to the same database, as the cases connect.
    QString parameters() const;

private:
    QString name_;
};

} // namespace zdb::oracle::test
