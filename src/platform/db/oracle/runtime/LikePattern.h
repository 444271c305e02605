// Oracle's LIKE: case-sensitive, '%' any run of characters (none too), '_' exactly one
// character, an optional escape character that makes the next '%', '_' or escape literal.
// Works on the pattern text in place, so matching needs no compilation or allocation.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <string_view>

namespace zdb::oracle {

class ZDB_ORACLE_EXPORT LikePattern {
public:
    // Throws OraError ORA-01424 when the escape character is followed by anything but '%',
    // '_' or itself, or ends the pattern.
    LikePattern(std::string_view pattern, bool hasEscape, char32_t escape);

    bool matches(std::string_view text) const;

private:
    std::string_view pattern_;
    bool hasEscape_;
    char32_t escape_;
};

} // namespace zdb::oracle
