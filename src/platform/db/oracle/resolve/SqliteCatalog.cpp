// QueryCatalog's statements run on a sqlite3 handle, each prepared once and reset after use.
#include "platform/db/oracle/resolve/SqliteCatalog.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace zdb::oracle {
namespace {

// Prepared statements by text, finalized with the catalog (before the connection closes).
class StatementCache {
public:
    explicit StatementCache(sqlite3 *db)
        : db_(db) {}
    // Only the statements are released here; the connection is not owned and stays open.
    ~StatementCache() {
        for (auto &[sql, stmt] : statements_) {
            sqlite3_finalize(stmt);
        }
    }
    // A copy would finalize the same statements a second time.
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    std::vector<QueryCatalog::Row> run(const std::string &sql,
                                       const std::vector<std::string> &params) {
        // operator[] adds a null slot for a text not seen before, and the reference lets prepare
        // write the handle straight into the map.
        sqlite3_stmt *&stmt = statements_[sql];
        if (stmt == nullptr &&
            sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            // Removes the slot of a statement that failed to prepare; stmt dangles from here on
            // and must not be used.
            statements_.erase(sql);
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, so params
            // need not outlive the call.
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        }
        std::vector<QueryCatalog::Row> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QueryCatalog::Row &row = rows.emplace_back();
            for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
                const auto *text = sqlite3_column_text(stmt, c);
                // A NULL column becomes nullopt, while empty text stays an empty string. The text
                // is copied because the next step invalidates SQLite's pointer.
                row.push_back(text
                                  ? std::optional<std::string>(reinterpret_cast<const char *>(text))
                                  : std::nullopt);
            }
        }
        sqlite3_reset(stmt);
        // A reset keeps the bindings, so they are cleared separately.
        sqlite3_clear_bindings(stmt);
        return rows;
    }

private:
    sqlite3 *db_;
    std::map<std::string, sqlite3_stmt *> statements_;
};

} // namespace

// Copies of the lambda share one cache, whose statements are finalized when the last copy goes.
SqliteCatalog::SqliteCatalog(sqlite3 *db, RoutineLookup routines)
    : QueryCatalog([cache = std::make_shared<StatementCache>(db)](
                       const std::string &sql,
                       const std::vector<std::string> &params) { return cache->run(sql, params); },
                   std::move(routines)) {}

} // namespace zdb::oracle
