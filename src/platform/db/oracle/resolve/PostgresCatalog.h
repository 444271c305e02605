// The catalog of a PostgreSQL database as the dialect sees it: Oracle's upper-case names for
// what the server keeps in lower case, Oracle's declared types for the server's, an
// unqualified table name resolved through the session's search_path, and the library's
// mapping of package routines (S.P.F is the function S."p$f"). Read through a query function
// the connection provides; answers are kept until invalidate() (a definition ran), misses
// are asked again.
#pragma once

#include "platform/db/oracle/resolve/QueryCatalog.h"

#include <map>

namespace zdb::oracle {

class PostgresCatalog final : public Catalog {
public:
    // `query` runs PostgreSQL's own SQL whose markers :p1, :p2... take the values in order.
    explicit PostgresCatalog(QueryCatalog::Query query);

    std::int64_t refresh() override { return version_; }
    // Forgets every answer: tables, sequences or routines may have changed.
    void invalidate();

    const TableInfo *table(std::string_view sqlName) override;
    std::vector<std::string> tablesNamed(std::string_view bare) override;
    const SequenceInfo *sequence(std::string_view sqlName) override;
    const RoutineInfo *routine(std::string_view qualifiedName) override;

    // The Oracle declared type of a column of PostgreSQL's type (format_type's text).
    static std::string declaredType(std::string_view postgresType);

private:
    // The schema (upper case) holding a relation of `kinds` named `name` (upper case): the
    // given one, or for none the first of the search_path; empty when there is none.
    std::string schemaOf(const std::string &schema, const std::string &name, const char *kinds);

    QueryCatalog::Query query_;
    std::int64_t version_ = 0;
    std::map<std::string, TableInfo, std::less<>> tables_;
    std::map<std::string, SequenceInfo, std::less<>> sequences_;
    std::map<std::string, RoutineInfo, std::less<>> routines_;
};

} // namespace zdb::oracle
