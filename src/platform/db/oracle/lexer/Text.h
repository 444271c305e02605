// Small text helpers the stages share: Oracle's upper-casing of unquoted names (ASCII and the
// Latin-1 letters of UTF-8, which is what the database character set holds) and the
// quoting of names and literals in the SQL the translator writes.
#pragma once

#include <string>
#include <string_view>

namespace zdb::oracle {

std::string upperName(std::string_view name);
// PostgreSQL's folding of an unquoted name: ASCII letters to lower case, nothing else.
std::string lowerAsciiName(std::string_view name);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// SQLite's own comparison of names: ASCII letters ignoring case.
bool sameSqliteName(std::string_view a, std::string_view b);
// "name" with inner quotes doubled.
std::string quoteName(std::string_view name);
// 'text' with inner quotes doubled.
std::string quoteText(std::string_view text);

} // namespace zdb::oracle
