// One PostgreSQL server for the whole test program (started on first use, stopped at its end
// by a test environment, also after failures), and a C-interface client that collects rows
// as text.
#pragma once

#include "platform/db/zelta_db.h"
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ztest {

using TextRow = std::vector<std::optional<std::string>>;

inline std::unique_ptr<PostgresServer> &sharedServerSlot() {
    static std::unique_ptr<PostgresServer> server;
    return server;
}

inline PostgresServer &sharedServer() {
    auto &slot = sharedServerSlot();
    if (!slot) {
        slot = std::make_unique<PostgresServer>();
    }
    return *slot;
}

class SharedServerEnvironment : public testing::Environment {
public:
    void TearDown() override { sharedServerSlot().reset(); }
};

class ZdbClient {
public:
    ZdbClient(const char *driver, const QString &params) {
        c = zdb_connect(driver, params.toUtf8().constData(), err, sizeof err);
    }
    ~ZdbClient() { zdb_disconnect(c); }
    ZdbClient(const ZdbClient &) = delete;
    ZdbClient &operator=(const ZdbClient &) = delete;

    // 0 on success; the message stays in err.
    int exec(const char *sql, std::vector<const char *> names = {},
             std::vector<const char *> values = {}) {
        return zdb_execute(c, sql, int(names.size()), names.data(), values.data(), err, sizeof err);
    }
    int query(const char *sql, std::vector<TextRow> &rows, std::vector<const char *> names = {},
              std::vector<const char *> values = {}) {
        rows.clear();
        const auto collect = [](void *ctx, int n, const char *const *, const char *const *v) {
            TextRow row;
            for (int i = 0; i < n; ++i) {
                row.push_back(v[i] ? std::optional<std::string>(v[i]) : std::nullopt);
            }
            static_cast<std::vector<TextRow> *>(ctx)->push_back(std::move(row));
            return 0;
        };
        return zdb_query(c, sql, int(names.size()), names.data(), values.data(), collect, &rows,
                         err, sizeof err);
    }
    // The single value of a one-row, one-column query ("<null>" for null; "<error>" on error).
    std::string value(const char *sql) {
        std::vector<TextRow> rows;
        if (query(sql, rows) != 0 || rows.size() != 1 || rows[0].size() != 1) {
            return "<error>";
        }
        return rows[0][0].value_or("<null>");
    }

    zdb_connection *c = nullptr;
    char err[2048] = {};
};

} // namespace ztest
