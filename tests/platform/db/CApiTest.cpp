// The C interface's edges as a host meets them: a missing file is an error unless creating it
// was asked for, a disconnect from inside a row callback is deferred, a cancel from another
// thread ends the running statement, a non-standard exception of a callback becomes an error
// text, and error texts are cut only between characters.
#include "platform/core/Utf8Buffer.h"
#include "platform/db/zelta_db.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class CApiTest : public testing::Test {
protected:
    QTemporaryDir dir;
    char err[256] = {};

    QByteArray pathOf(const char *name) const { return dir.filePath(name).toUtf8(); }
    zdb_connection *connect(const QByteArray &params) {
        return zdb_connect("SQLITE", params.constData(), err, sizeof err);
    }
    // A new file with table T of five rows, on SQLite's own SQL.
    zdb_connection *withFiveRows() {
        zdb_connection *c =
            connect("DATABASE=" + pathOf("t.db") + "\nSQL DIALECT=SQLITE\nCREATE DATABASE=YES");
        EXPECT_NE(c, nullptr) << err;
        EXPECT_EQ(zdb_execute(c,
                              "CREATE TABLE T AS WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL "
                              "SELECT X + 1 FROM N WHERE X < 5) SELECT X FROM N",
                              0, nullptr, nullptr, err, sizeof err),
                  0)
            << err;
        return c;
    }
};

// The text of a number is what a program parses: plain decimals, every digit it holds.
TEST_F(CApiTest, NumbersComeAsPlainDecimalText) {
    zdb_connection *c = connect("DATABASE=" + pathOf("n.db") + "\nCREATE DATABASE=YES");
    ASSERT_NE(c, nullptr) << err;
    std::vector<std::string> texts;
    auto row = [](void *ctx, int ncols, const char *const *, const char *const *values) {
        for (int i = 0; i < ncols; ++i) {
            static_cast<std::vector<std::string> *>(ctx)->push_back(values[i]);
        }
        return 0;
    };
    ASSERT_EQ(zdb_query(c,
                        "select 1e15, 100000, -100000, 12345678901234567, 0.5, -0.25, 1e20 "
                        "from dual",
                        0, nullptr, nullptr, row, &texts, err, sizeof err),
              0)
        << err;
    EXPECT_EQ(texts, (std::vector<std::string>{"1000000000000000", "100000", "-100000",
                                               "12345678901234567", "0.5", "-0.25",
                                               "100000000000000000000"}));
    zdb_disconnect(c);
}

TEST_F(CApiTest, AMissingFileIsAnErrorUnlessCreatingItWasAsked) {
    const QByteArray path = pathOf("digitado-errado.db");
    EXPECT_EQ(connect("DATABASE=" + path), nullptr);
    EXPECT_NE(std::string(err).find("não encontrado"), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(path)));

    zdb_connection *c = connect("DATABASE=" + path + "\nCREATE DATABASE=yes");
    ASSERT_NE(c, nullptr) << err;
    EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(path)));
    zdb_disconnect(c);
    c = connect("DATABASE=" + path); // there now
    EXPECT_NE(c, nullptr) << err;
    zdb_disconnect(c);
}

struct Disconnecting {
    zdb_connection *c;
    int rows = 0;
};

TEST_F(CApiTest, ADisconnectFromARowCallbackStopsTheQueryAndClosesAfterIt) {
    Disconnecting d{withFiveRows()};
    const auto row = [](void *ctx, int, const char *const *, const char *const *) {
        auto *d = static_cast<Disconnecting *>(ctx);
        ++d->rows;
        zdb_disconnect(d->c);
        char inner[128];
        // Meanwhile the connection counts as closed.
        EXPECT_NE(zdb_execute(d->c, "SELECT 1", 0, nullptr, nullptr, inner, sizeof inner), 0);
        return 0;
    };
    EXPECT_EQ(zdb_query(d.c, "SELECT X FROM T", 0, nullptr, nullptr, row, &d, err, sizeof err), 0)
        << err;
    EXPECT_EQ(d.rows, 1);
    // Closed now: any use is refused, not a use of freed memory.
    EXPECT_NE(zdb_execute(d.c, "SELECT 1", 0, nullptr, nullptr, err, sizeof err), 0);
    EXPECT_NE(std::string(err).find("Conexão inválida"), std::string::npos) << err;
}

TEST_F(CApiTest, AnExceptionOfAnyTypeFromACallbackBecomesAnErrorText) {
    zdb_connection *c = withFiveRows();
    const auto row = [](void *, int, const char *const *, const char *const *) -> int {
        throw 42; // a C++ host's own, no std::exception
    };
    EXPECT_NE(zdb_query(c, "SELECT X FROM T", 0, nullptr, nullptr, row, nullptr, err, sizeof err),
              0);
    EXPECT_STREQ(err, "Erro desconhecido.");
    zdb_disconnect(c);
}

TEST_F(CApiTest, ACancelFromAnotherThreadEndsTheRunningStatement) {
    zdb_connection *c = withFiveRows();
    std::atomic<bool> done = false;
    // Cancels until the statement has ended: one sent before it started would do nothing.
    std::thread canceller([&] {
        while (!done) {
            zdb_cancel(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const int rc = zdb_execute(c,
                               "WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM N) "
                               "SELECT COUNT(*) FROM N",
                               0, nullptr, nullptr, err, sizeof err);
    done = true;
    canceller.join();
    EXPECT_NE(rc, 0);
    EXPECT_NE(std::string(err).find("ORA-01013: user requested cancel of current operation"),
              std::string::npos)
        << err;
    // The next statement runs as usual.
    int rows = 0;
    const auto count = [](void *ctx, int, const char *const *, const char *const *) {
        ++*static_cast<int *>(ctx);
        return 0;
    };
    EXPECT_EQ(zdb_query(c, "SELECT X FROM T", 0, nullptr, nullptr, count, &rows, err, sizeof err),
              0)
        << err;
    EXPECT_EQ(rows, 5);
    zdb_cancel(nullptr); // no connection: nothing happens
    zdb_disconnect(c);
}

TEST(Utf8Buffer, CutsOnlyBetweenCharacters) {
    struct Case {
        const char *text;
        std::size_t size;
        const char *expected;
    };
    // "ã" is two bytes and "€" three: a buffer that ends inside one drops the whole character.
    const Case cases[] = {
        {"Conexão", 100, "Conexão"},
        {"Conexão", 9, "Conexão"},
        {"Conexão", 8, "Conexã"},
        {"Conexão", 7, "Conex"},
        {"Conexão", 6, "Conex"},
        {"a€", 4, "a"},
        {"a€", 5, "a€"},
        {"abc", 1, ""},
    };
    for (const Case &c : cases) {
        char buffer[100];
        std::memset(buffer, 'x', sizeof buffer);
        zelta::copyUtf8Truncated(buffer, c.size, c.text);
        EXPECT_STREQ(buffer, c.expected) << c.text << " in " << c.size;
    }
    zelta::copyUtf8Truncated(nullptr, 10, "abc"); // no buffer: nothing written
}

} // namespace
