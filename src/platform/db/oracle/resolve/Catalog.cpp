// Reading Oracle types back from declared column types. Tables made through the dialect keep
// the Oracle type text; a table made by SQLite directly falls back on SQLite's affinity rules.
#include "platform/db/oracle/resolve/Catalog.h"

#include "platform/db/oracle/lexer/Text.h"

#include <cstdlib>

namespace zdb::oracle {

// Matches column and table names and turns declared type text into an Oracle type with precision
// and scale. The type is decided from the upper-cased text before the parenthesis, the numbers
// from the text inside it. Text that fits no rule leaves the type Unknown.
int TableInfo::find(std::string_view column, bool quoted) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column) {
            return static_cast<int>(i);
        }
    }
    // A second pass, so that an exact match further along wins over an earlier column that differs
    // only in case.
    for (std::size_t i = 0; i < columns.size() && !quoted; ++i) {
        if (sameSqliteName(columns[i].name, column)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool tableIsNamed(std::string_view sqlName, std::string_view bare) {
    const std::size_t n = bare.size();
    // For "ZELTA_FIS.EMPRESA" and "EMPRESA" the dot is looked for at 17 - 7 - 1 = 9. The length
    // test comes first because the unsigned subtraction would wrap for a shorter name.
    return sameSqliteName(sqlName, bare) ||
           (sqlName.size() > n && sqlName[sqlName.size() - n - 1] == '.' &&
            sameSqliteName(sqlName.substr(sqlName.size() - n), bare));
}

ColumnDef columnFromDeclaredType(std::string name, std::string declaredType) {
    ColumnDef c;
    c.name = std::move(name);
    c.declaredType = std::move(declaredType);
    const std::string t = upperName(c.declaredType);
    const std::size_t paren = t.find('(');
    const std::string base = t.substr(0, paren);
    if (paren != std::string::npos) {
        const char *p = t.c_str() + paren + 1;
        char *end = nullptr;
        // "NUMBER(10,2)" reads 10, stops at the comma and reads 2; "VARCHAR2(60)" stops at the
        // parenthesis and leaves the scale at -1.
        c.precision = static_cast<int>(std::strtol(p, &end, 10));
        if (end && *end == ',') {
            c.scale = static_cast<int>(std::strtol(end + 1, nullptr, 10));
        }
    }
    auto starts = [&](std::string_view prefix) { return base.rfind(prefix, 0) == 0; };
    auto has = [&](std::string_view part) { return base.find(part) != std::string::npos; };
    if (starts("NUMBER") || starts("DECIMAL") || starts("NUMERIC") || starts("FLOAT") ||
        has("INT") || starts("REAL") || starts("DOUB")) {
        c.type = OraType::Number;
        // These two names carry no digits of their own, so they get 38 and 0 here instead of
        // staying undeclared.
        if (base == "INTEGER" || base == "SMALLINT") {
            c.precision = 38;
            c.scale = 0;
        }
    } else if (starts("DATE") || starts("TIMESTAMP")) {
        c.type = OraType::Date;
    } else if (has("CHAR") || has("CLOB") || has("TEXT") || starts("LONG")) {
        c.type = OraType::Text;
    }
    return c;
}

} // namespace zdb::oracle
