// The stages in order, errors located in the caller's text, and the least-recently-used
// cache of translations.
#include "platform/db/oracle/sqlgen/Translator.h"

#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"
#include "platform/db/oracle/resolve/Resolver.h"
#include "platform/db/oracle/sqlgen/PostgresSqlWriter.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {

// Turns one Oracle statement into SQL by parsing it, resolving it against the catalog, typing the
// tree in place and handing it to the target's writer. The cached path refreshes the catalog
// before any lookup, so an entry from an older schema version is not served. The list keeps
// entries in order of use and the index finds them by key; both must change together, because the
// index's keys and iterators point into the list.
Translator::Translator(Catalog &catalog, std::size_t cacheCapacity, SqlTarget target)
    : catalog_(catalog)
    , capacity_(cacheCapacity)
    , target_(target) {}

Translation Translator::translateUncached(Catalog &catalog, std::string_view oracleSql,
                                          SqlTarget target, const BindTypes &binds) {
    try {
        StatementPtr statement = Parser(oracleSql).parseStatement();
        Resolver(catalog, oracleSql).resolve(*statement);
        if (target == SqlTarget::Postgres) {
            TypeChecker(&binds).check(*statement);
            return PostgresSqlWriter().write(*statement);
        }
        TypeChecker().check(*statement);
        return SqlWriter().write(*statement);
    } catch (const TranslationError &e) {
        throw e.located(oracleSql);
    }
}

void Translator::clearCache() {
    // The index goes first, since its keys are views of strings the entries own.
    index_.clear();
    entries_.clear();
}

std::shared_ptr<const Translation> Translator::translate(std::string_view oracleSql,
                                                         const BindTypes &binds) {
    const std::int64_t version = catalog_.refresh();
    if (version != version_) {
        clearCache(); // tables or columns may differ now
        version_ = version;
    }
    std::string typed; // the text alone when nothing is typed: no copy on the common path
    if (!binds.empty()) {
        // With a bind A the key is the text, a NUL, then "A=", a type digit and ";", so one text
        // under two bind typings gets two entries.
        typed.assign(oracleSql).push_back('\0');
        for (const auto &[name, type] : binds) {
            typed += name + '=' + static_cast<char>('0' + static_cast<int>(type)) + ';';
        }
    }
    const std::string_view key = binds.empty() ? oracleSql : std::string_view(typed);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->translation;
    }
    auto translation =
        std::make_shared<const Translation>(translateUncached(catalog_, oracleSql, target_, binds));
    if (translation->sensitive || capacity_ == 0) {
        return translation;
    }
    entries_.push_front({std::string(key), translation});
    // The index key must view the stored string, as `key` may view the local `typed`, which dies
    // on return.
    index_.emplace(entries_.front().key, entries_.begin());
    if (entries_.size() > capacity_) {
        // Erase from the index while the key string still exists, then drop the entry unused for
        // longest.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return translation;
}

} // namespace zdb::oracle
