// PostgreSQL's catalog read through pg_catalog, names and types put the way Oracle gives them.
#include "platform/db/oracle/resolve/PostgresCatalog.h"

#include "platform/db/oracle/lexer/Text.h"

namespace zdb::oracle {
namespace {

// Answers catalog lookups by querying pg_catalog, lowering names on the way in and raising them on
// the way out. A table, sequence or routine is first sought in its map under the name as asked;
// otherwise the name is split at its dots, looked up in the given schema or along the search path,
// and the answer stored. Types pass through declaredType() and then columnFromDeclaredType(), so
// both steps must agree on the spelling. Returned pointers lead into the maps and end with
// invalidate().
std::string textOf(const QueryCatalog::Row &row, std::size_t i) {
    return i < row.size() && row[i] ? *row[i] : std::string();
}

// "A.B.C" -> {"A", "B", "C"}
std::vector<std::string> parts(std::string_view name, char separator = '.') {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = name.find(separator, from);
        // For the last part dot is npos, and substr cuts the oversized count at the end of the
        // text. Empty input gives one empty part, so callers can use back() without a check.
        out.emplace_back(name.substr(from, dot - from));
        if (dot == std::string_view::npos) {
            return out;
        }
        from = dot + 1;
    }
}

// Takes two steps: "integer" becomes "NUMBER(10)", which is then read as Number. The column name
// is left empty because only the type is kept.
OraType typeOf(const std::string &postgresType) {
    return columnFromDeclaredType({}, PostgresCatalog::declaredType(postgresType)).type;
}

// Relations a query reads; sequences.
constexpr const char *kRelations = "rvpmf";
// The letters are relkind codes of pg_class; the queries test with strpos whether a relation's
// code occurs in the string.
constexpr const char *kSequences = "S";

} // namespace

PostgresCatalog::PostgresCatalog(QueryCatalog::Query query)
    : query_(std::move(query)) {}

void PostgresCatalog::invalidate() {
    // refresh() returns this number, so translations made under the old one count as stale.
    ++version_;
    tables_.clear();
    sequences_.clear();
    routines_.clear();
}

std::string PostgresCatalog::declaredType(std::string_view t) {
    const auto starts = [&](std::string_view prefix) {
        return t.substr(0, prefix.size()) == prefix;
    };
    const std::size_t paren = t.find('(');
    // Keeps the parentheses, so "numeric(10,2)" becomes "NUMBER(10,2)" by plain joining.
    const std::string size =
        paren == std::string_view::npos ? std::string() : std::string(t.substr(paren));
    if (starts("numeric")) {
        return "NUMBER" + size;
    }
    if (t == "integer") {
        return "NUMBER(10)";
    }
    if (t == "bigint") {
        return "NUMBER(19)";
    }
    if (t == "smallint") {
        return "NUMBER(5)";
    }
    if (t == "double precision" || t == "real") {
        return "FLOAT";
    }
    // Has to come before the test for "character", which is a prefix of this type too and would
    // turn it into CHAR.
    if (starts("character varying") || t == "text") {
        return "VARCHAR2" + size;
    }
    if (starts("character")) {
        // The length is written out because isBlankPadded() wants "CHAR(" and a precision above
        // zero.
        return "CHAR" + (size.empty() ? std::string("(1)") : size);
    }
    if (starts("timestamp") || t == "date") {
        return "DATE";
    }
    // Other types keep their own name in upper case: "boolean" becomes "BOOLEAN", which
    // columnFromDeclaredType() leaves Unknown.
    return upperName(t);
}

std::string PostgresCatalog::schemaOf(const std::string &schema, const std::string &name,
                                      const char *kinds) {
    // Without a schema, array_position sorts the matches by their place in the search path and
    // LIMIT 1 keeps the first, so an earlier schema hides a later one.
    const std::vector<QueryCatalog::Row> rows = query_(
        "SELECT upper(n.nspname) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
        "n.oid = c.relnamespace WHERE c.relname = :p1 AND strpos(:p2, c.relkind::text) > 0 AND "
        "(n.nspname = :p3 OR (:p3 = '' AND n.nspname = ANY (current_schemas(false)))) ORDER BY "
        "array_position(current_schemas(false), n.nspname::text) LIMIT 1",
        {lowerAsciiName(name), kinds, lowerAsciiName(schema)});
    return rows.empty() ? std::string() : textOf(rows.front(), 0);
}

const TableInfo *PostgresCatalog::table(std::string_view sqlName) {
    if (const auto it = tables_.find(sqlName); it != tables_.end()) {
        return &it->second;
    }
    const std::vector<std::string> p = parts(sqlName);
    if (p.size() > 2) {
        return nullptr;
    }
    const std::string &name = p.back();
    const std::string schema =
        schemaOf(p.size() == 2 ? p.front() : std::string(), name, kRelations);
    if (schema.empty()) {
        return nullptr;
    }
    TableInfo info;
    info.sqlName = schema + "." + upperName(name);
    // Positive attnum leaves out system columns, and dropped columns keep their row in
    // pg_attribute until filtered here. Indexes therefore follow the remaining columns: with the
    // second of three dropped, the third has index 1.
    for (const QueryCatalog::Row &row :
         query_("SELECT upper(a.attname), format_type(a.atttypid, a.atttypmod) FROM "
                "pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN "
                "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = :p1 AND "
                "c.relname = :p2 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                {lowerAsciiName(schema), lowerAsciiName(name)})) {
        info.columns.push_back(
            columnFromDeclaredType(textOf(row, 0), declaredType(textOf(row, 1))));
    }
    // Stored under the name as asked, so "T" and "S.T" make two entries with the same sqlName. The
    // entry for "T" keeps the schema found at that time until invalidate().
    return &tables_.emplace(std::string(sqlName), std::move(info)).first->second;
}

// Looks in all schemas, not just the search path, and asks the server on each call.
std::vector<std::string> PostgresCatalog::tablesNamed(std::string_view bare) {
    std::vector<std::string> found;
    for (const QueryCatalog::Row &row :
         query_("SELECT upper(n.nspname) || '.' || upper(c.relname) FROM pg_catalog.pg_class c "
                "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relname = :p1 "
                "AND strpos(:p2, c.relkind::text) > 0 ORDER BY 1",
                {lowerAsciiName(bare), kRelations})) {
        found.push_back(textOf(row, 0));
    }
    return found;
}

const SequenceInfo *PostgresCatalog::sequence(std::string_view sqlName) {
    if (const auto it = sequences_.find(sqlName); it != sequences_.end()) {
        return &it->second;
    }
    const std::vector<std::string> p = parts(sqlName);
    if (p.size() > 2) {
        return nullptr;
    }
    const std::string schema =
        schemaOf(p.size() == 2 ? p.front() : std::string(), p.back(), kSequences);
    if (schema.empty()) {
        return nullptr;
    }
    // The entry is made only once the schema is known, so a miss leaves nothing behind. Map
    // entries do not move, so earlier pointers survive later insertions.
    SequenceInfo &info = sequences_[std::string(sqlName)];
    info.sqlName = schema + "." + upperName(p.back());
    return &info;
}

const RoutineInfo *PostgresCatalog::routine(std::string_view qualifiedName) {
    if (const auto it = routines_.find(qualifiedName); it != routines_.end()) {
        return &it->second;
    }
    const std::vector<std::string> p = parts(qualifiedName);
    // (schema, function) pairs to try, in order: S.P.F; S.F, else package S in the path; F.
    std::vector<std::pair<std::string, std::string>> tries;
    // A name of more than three parts adds no pair and ends in null. For two parts the schema
    // reading goes first, so function F in schema S wins over package function "s$f" in the path.
    if (p.size() == 3) {
        tries.emplace_back(p[0], p[1] + "$" + p[2]);
    } else if (p.size() == 2) {
        tries.emplace_back(p[0], p[1]);
        tries.emplace_back(std::string(), p[0] + "$" + p[1]);
    } else if (p.size() == 1) {
        tries.emplace_back(std::string(), p[0]);
    }
    for (const auto &[schema, function] : tries) {
        // Of several overloads in the same schema, the one with the most arguments is described.
        // Ordinality keeps the parameter types in their declared order.
        const std::vector<QueryCatalog::Row> rows = query_(
            "SELECT upper(n.nspname), p.pronargs::text, p.pronargdefaults::text, "
            "(p.provariadic <> 0)::text, format_type(p.prorettype, NULL), (SELECT "
            "string_agg(format_type(t, NULL), ',' ORDER BY o) FROM unnest(p.proargtypes::oid[]) "
            "WITH ORDINALITY AS a(t, o)) FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace "
            "n ON n.oid = p.pronamespace WHERE p.proname = :p1 AND (n.nspname = :p2 OR (:p2 = '' "
            "AND n.nspname = ANY (current_schemas(false)))) ORDER BY "
            "array_position(current_schemas(false), n.nspname::text), p.pronargs DESC LIMIT 1",
            {lowerAsciiName(function), lowerAsciiName(schema)});
        if (rows.empty()) {
            continue;
        }
        const QueryCatalog::Row &row = rows.front();
        RoutineInfo info;
        // Turns the mapping back: "PKG$RUN" found in schema S is named "S.PKG.RUN". Only the first
        // dollar sign becomes a dot.
        const std::size_t dollar = function.find('$');
        info.name = textOf(row, 0) + "." +
                    (dollar == std::string::npos
                         ? function
                         : function.substr(0, dollar) + "." + function.substr(dollar + 1));
        const int count = std::stoi(textOf(row, 1));
        const std::string result = textOf(row, 4);
        info.kind = result == "void" ? RoutineKind::Procedure : RoutineKind::Function;
        info.returnType = result == "void" ? OraType::Unknown : typeOf(result);
        // Three arguments with one default give a range of 2 to 3; a variadic function has -1 as
        // its upper limit.
        info.maxArgs = textOf(row, 3) == "true" ? -1 : count;
        info.minArgs = count - std::stoi(textOf(row, 2));
        // The query formats types without modifiers, so no comma from a precision can split one. A
        // routine without arguments gives an empty text and thus one empty part, which is skipped.
        for (const std::string &type : parts(textOf(row, 5), ',')) {
            if (!type.empty()) {
                info.parameters.push_back(typeOf(type));
            }
        }
        return &routines_.emplace(std::string(qualifiedName), std::move(info)).first->second;
    }
    return nullptr;
}

} // namespace zdb::oracle
