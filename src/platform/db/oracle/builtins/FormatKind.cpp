// Date format elements, looked for in a format literal.
#include "platform/db/oracle/builtins/FormatKind.h"

#include "platform/db/oracle/lexer/Text.h"

namespace zdb::oracle {

bool isDateFormat(const Expr &fmt) {
    if (fmt.kind != ExprKind::String) {
        return false;
    }
    const std::string f = upperName(fmt.text);
    for (const char *element :
         {"DD", "MM", "YY", "RR", "HH", "SS", "MON", "DAY", "DY", "Q", "WW", "J", "CC", "I"}) {
        if (f.find(element) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace zdb::oracle
