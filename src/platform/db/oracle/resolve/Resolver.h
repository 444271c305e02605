// Name resolution: binds every name of a statement to what it denotes (a column of a FROM
// item, a ROWID, a builtin function, a host routine, a sequence), looks tables up in the
// catalog, expands *, names the result columns as Oracle does (upper case unless quoted;
// the expression text for an unaliased expression), resolves ORDER BY by alias or position
// and checks GROUP BY. Errors carry Oracle's codes and the span of the name at fault.
#pragma once

#include "platform/db/oracle/ast/Statement.h"
#include "platform/db/oracle/resolve/Catalog.h"

#include <map>
#include <set>
#include <string_view>

namespace zdb::oracle {

class Resolver {
public:
    // `text` is the statement the tree was parsed from (for derived column names).
    Resolver(Catalog &catalog, std::string_view text);

    void resolve(Statement &statement);

    // The SQLite name of an Oracle table name ([schema.]table), or an ORA-00942 error.
    const TableInfo &table(const std::vector<Identifier> &name, SourceSpan at);

private:
    // The FROM items visible at one level; levels chain outwards for correlated names.
    struct Scope {
        const Scope *parent = nullptr;
        std::vector<FromItem *> items;
    };

    void statement(Statement &s);
    void merge(MergeStatement &m);
    void query(Query &q, const Scope *outer);
    void block(QueryBlock &b, const Scope *outer);
    void fromItem(FromItem &item);
    void selectItems(QueryBlock &b, const Scope &scope);
    void orderBy(Query &q, const Scope *blockScope);
    void checkGrouping(const QueryBlock &b, const Query *orderOwner);
    void ddl(Statement &s);
    void callStatement(Expr &call);
    std::string uniqueAlias(const std::string &base);
    std::string derivedName(SourceSpan span) const;

    // expressions (ResolverExpressions.cpp)
    void expr(Expr &e, const Scope &scope);
    void name(Expr &e, const Scope &scope);
    void call(Expr &e, const Scope &scope);
    bool bindColumn(Expr &e, const Scope &scope);
    FromItem *findItem(const Scope &scope, const std::vector<Identifier> &qualifier,
                       SourceSpan at) const;
    const RoutineInfo *routine(const std::vector<Identifier> &parts);
    void noAggregates(const Expr &e, const char *where) const;

    Catalog &catalog_;
    std::string_view text_;
    std::set<std::string> aliases_; // sqlAlias values handed out in this statement
    // Per base name, the suffix to try next: thousands of unaliased DUALs stay linear.
    std::map<std::string, int> nextSuffix_;
};

// Structural equality of two resolved expressions (GROUP BY matching).
bool sameExpression(const Expr &a, const Expr &b);

} // namespace zdb::oracle
