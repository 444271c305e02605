// The Oracle dialect's translator for one connection: statement text in; the target's
// statements (SQLite's or PostgreSQL's) to run in order, and the Oracle name and type of every
// result column, out. Translations are cached by statement text (on PostgreSQL, with the types
// of the values bound) and dropped when the database's schema changes. Not thread-safe: one
// translator per connection, used by the connection's thread.
#pragma once

#include "platform/db/oracle/resolve/Catalog.h"
#include "platform/db/oracle/sqlgen/Translation.h"
#include "platform/db/oracle/types/TypeChecker.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zdb::oracle {

enum class SqlTarget { Sqlite, Postgres };

class Translator {
public:
    // The catalog must outlive the translator.
    explicit Translator(Catalog &catalog, std::size_t cacheCapacity = 256,
                        SqlTarget target = SqlTarget::Sqlite);

    // Throws TranslationError, located in `oracleSql` (line and column in its message).
    // `binds` types the values about to be bound (PostgreSQL; SQLite types them as they run).
    std::shared_ptr<const Translation> translate(std::string_view oracleSql,
                                                 const BindTypes &binds = {});

    // Without the cache (the benchmark's uncached figure; statements with secrets).
    static Translation translateUncached(Catalog &catalog, std::string_view oracleSql,
                                         SqlTarget target = SqlTarget::Sqlite,
                                         const BindTypes &binds = {});

    std::size_t cachedCount() const { return entries_.size(); }
    void clearCache();

private:
    struct Entry {
        std::string key; // the text, then the bound types
        std::shared_ptr<const Translation> translation;
    };

    Catalog &catalog_;
    std::size_t capacity_;
    SqlTarget target_;
    std::int64_t version_ = -1;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_; // keys: entries' key
};

} // namespace zdb::oracle
