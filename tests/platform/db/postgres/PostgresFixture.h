// Clients of the shared PostgreSQL server through the native driver: the C interface's, and
// the driver connection itself for what only the C++ side shows (cells, field types).
#pragma once

#include "platform/db/DriverConnection.h"
#include "support/SharedPostgres.h"

#include <memory>

namespace ztest {

class PgClient : public ZdbClient {
public:
    explicit PgClient(const QString &params)
        : ZdbClient("POSTGRESQL", params) {}
};

class PostgresTest : public testing::Test {
protected:
    PostgresServer &server = sharedServer();

    std::unique_ptr<PgClient> client(const QString &more = QString()) {
        auto c = std::make_unique<PgClient>(server.libpqParams(more));
        EXPECT_NE(c->c, nullptr) << c->err;
        return c;
    }
    std::unique_ptr<PgClient> autocommitClient() {
        return client(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    }
    std::unique_ptr<zdb::DriverConnection> driver(const QString &more = QString()) {
        return zdb::connectDriver(QStringLiteral("POSTGRESQL"),
                                  server.libpqParams(more).split(u'\n'));
    }
};

} // namespace ztest
