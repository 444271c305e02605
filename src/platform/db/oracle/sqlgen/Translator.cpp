// The stages in order, errors located in the caller's text, and the least-recently-used
// cache of translations.
#include "platform/db/oracle/sqlgen/Translator.h"

#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"
#include "platform/db/oracle/resolve/Resolver.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"
#include "platform/db/oracle/types/TypeChecker.h"

namespace zdb::oracle {

Translator::Translator(Catalog &catalog, std::size_t cacheCapacity)
    : catalog_(catalog)
    , capacity_(cacheCapacity) {}

Translation Translator::translateUncached(Catalog &catalog, std::string_view oracleSql) {
    try {
        StatementPtr statement = Parser(oracleSql).parseStatement();
        Resolver(catalog, oracleSql).resolve(*statement);
        TypeChecker().check(*statement);
        return SqlWriter().write(*statement);
    } catch (const TranslationError &e) {
        throw e.located(oracleSql);
    }
}

void Translator::clearCache() {
    index_.clear();
    entries_.clear();
}

std::shared_ptr<const Translation> Translator::translate(std::string_view oracleSql) {
    const std::int64_t version = catalog_.refresh();
    if (version != version_) {
        clearCache(); // tables or columns may differ now
        version_ = version;
    }
    if (auto it = index_.find(oracleSql); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->translation;
    }
    auto translation = std::make_shared<const Translation>(translateUncached(catalog_, oracleSql));
    if (translation->sensitive || capacity_ == 0) {
        return translation;
    }
    entries_.push_front({std::string(oracleSql), translation});
    index_.emplace(entries_.front().sql, entries_.begin());
    if (entries_.size() > capacity_) {
        index_.erase(entries_.back().sql);
        entries_.pop_back();
    }
    return translation;
}

} // namespace zdb::oracle
