// A server that goes away or freezes: the statement ends with a clear error, never a hang or
// a crash, and every later call on the connection fails at once with the same error.
#include "PostgresFixture.h"

namespace {

using ztest::PgClient;
using ztest::TextRow;

void expectLostForGood(PgClient &c) {
    const std::string first = c.err;
    EXPECT_NE(first.find("A conexão com o banco de dados foi perdida"), std::string::npos) << first;
    EXPECT_NE(c.exec("select 1"), 0);
    EXPECT_EQ(std::string(c.err), first);
    EXPECT_NE(zdb_commit(c.c, c.err, sizeof c.err), 0);
    EXPECT_EQ(std::string(c.err), first);
}

TEST(PostgresLost, AServerStoppedMidFetchEndsTheQueryWithAClearError) {
    ztest::PostgresServer server; // its own: it is killed
    PgClient c(server.libpqParams());
    ASSERT_NE(c.c, nullptr) << c.err;
    struct Context {
        ztest::PostgresServer *server;
        int rows = 0;
    } context{&server};
    const auto onRow = [](void *ctx, int, const char *const *, const char *const *) {
        auto *x = static_cast<Context *>(ctx);
        if (++x->rows == 1) {
            x->server->kill();
        }
        return 0;
    };
    const int rc = zdb_query(c.c, "select g, repeat('x', 200) from generate_series(1, 50000000) g",
                             0, nullptr, nullptr, onRow, &context, c.err, sizeof c.err);
    EXPECT_NE(rc, 0);
    EXPECT_GE(context.rows, 1);
    expectLostForGood(c);
}

TEST(PostgresLost, AFrozenServerEndsTheStatementAfterTheServerTimeout) {
    ztest::PostgresServer server;
    PgClient c(server.libpqParams(QStringLiteral("SERVER TIMEOUT=1")));
    ASSERT_NE(c.c, nullptr) << c.err;
    const pid_t backend = std::stoi(c.value("select pg_backend_pid()"));
    ztest::PostgresServer::freeze(backend);
    const int rc = c.exec("select 1"); // without a deadline of its own this would never return
    ztest::PostgresServer::thaw(backend);
    EXPECT_NE(rc, 0);
    EXPECT_NE(std::string(c.err).find("não respondeu em 1 segundos"), std::string::npos) << c.err;
    expectLostForGood(c);
}

} // namespace
