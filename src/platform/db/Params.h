// The parameters of a statement, one entry per distinct name (names compared ignoring case).
// Re-reading the names after the statement changes keeps the entries, and their values, of
// names still present, so a rewritten statement runs with the values already set.
#pragma once

#include "platform/db/Export.h"
#include "platform/db/Param.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zdb {

class ZDB_EXPORT Params {
public:
    Params() = default;
    Params(const Params &) = delete;
    Params &operator=(const Params &) = delete;

    int count() const { return static_cast<int>(items_.size()); }
    Param &at(int index) { return *items_[static_cast<size_t>(index)]; }
    const Param &at(int index) const { return *items_[static_cast<size_t>(index)]; }

    Param *find(const QString &name); // ignoring case; nullptr when absent
    const Param *find(const QString &name) const;
    Param &byName(const QString &name); // throws DatabaseError when absent

    // Makes the list exactly these names, in this order. Entries of names already present
    // (ignoring case) are kept with their values; references to them stay valid.
    void assignNames(const QStringList &names);
    // Adds a parameter by hand (for statements built without ':name' parsing).
    Param &add(const QString &name);
    void clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<Param>> items_;
};

// Which server's lexical rules decide what is a literal when ':name' tokens are read.
enum class SqlLexicon { Oracle, Postgres };

// The distinct ':name' parameter names of a statement, in order of first appearance, with
// their first spelling. Names are letters, digits, '_' and '$' (":1" is a name). Colons
// inside string literals, quoted identifiers and comments, and ":=" / "::" are not names.
ZDB_EXPORT QStringList parseParamNames(const QString &sql);

// A statement with its ':name' tokens (found as parseParamNames finds them) replaced by
// positional markers '?', and the name behind each marker in order, so that every
// occurrence of a name is bound with that name's value.
struct PositionalStatement {
    QString text;
    QStringList occurrences;
};
ZDB_EXPORT PositionalStatement positionalMarkers(const QString &sql);

// A PostgreSQL statement with its ':name' tokens replaced by numbered markers, one number per
// distinct name ignoring case ($1 for the first name, every occurrence of it), and the names
// in number order. PostgreSQL's escape strings and dollar-quoted literals are skipped too.
struct NumberedStatement {
    QString text;
    QStringList names;
};
ZDB_EXPORT NumberedStatement numberedMarkers(const QString &sql);

} // namespace zdb
