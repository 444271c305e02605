// The shared PostgreSQL server and a C-interface client of it through ODBC.
#pragma once

#include "support/SharedPostgres.h"

namespace ztest {

class OdbcClient : public ZdbClient {
public:
    explicit OdbcClient(const QString &params)
        : ZdbClient("ODBC", params) {}
};

} // namespace ztest
