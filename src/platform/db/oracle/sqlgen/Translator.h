// The Oracle dialect's translator for one connection: statement text in; SQLite statements
// to run in order, and the Oracle name and type of every result column, out. Translations
// are cached by statement text and dropped when the database's schema changes. Not
// thread-safe: one translator per connection, used by the connection's thread.
#pragma once

#include "platform/db/oracle/resolve/Catalog.h"
#include "platform/db/oracle/sqlgen/Translation.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zdb::oracle {

class Translator {
public:
    // The catalog must outlive the translator.
    explicit Translator(Catalog &catalog, std::size_t cacheCapacity = 256);

    // Throws TranslationError, located in `oracleSql` (line and column in its message).
    std::shared_ptr<const Translation> translate(std::string_view oracleSql);

    // Without the cache (the benchmark's uncached figure; statements with secrets).
    static Translation translateUncached(Catalog &catalog, std::string_view oracleSql);

    std::size_t cachedCount() const { return entries_.size(); }
    void clearCache();

private:
    struct Entry {
        std::string sql;
        std::shared_ptr<const Translation> translation;
    };

    Catalog &catalog_;
    std::size_t capacity_;
    std::int64_t version_ = -1;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_; // keys: entries' sql
};

} // namespace zdb::oracle
