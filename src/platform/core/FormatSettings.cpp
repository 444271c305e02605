// The process's separators and short date format, read from the locale and set by tests.
#include "FormatSettings.h"

namespace zelta {

FormatSettings FormatSettings::fromLocale(const QLocale &locale) {
    FormatSettings s;
    s.decimalSeparator = locale.decimalPoint().at(0);
    s.thousandSeparator = locale.groupSeparator().at(0);
    return s;
}

FormatSettings &FormatSettings::current() {
    static FormatSettings settings = fromLocale(QLocale::system());
    return settings;
}

} // namespace zelta
