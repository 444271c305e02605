// Text of the run's own values.
#include "platform/report/SystemVariable.h"

#include "platform/core/DisplayFormat.h"
#include "platform/report/PrintContext.h"

#include <cmath>

namespace zreport {

QString SystemVariable::text(const PrintContext &context) const {
    switch (variable_) {
    case SystemVariableKind::PageNumber:
        return QString::number(context.pageNumber());
    case SystemVariableKind::PrintDate:
        // Without a format the short date format; the time of day never shows.
        return zelta::formatDateTime(format_, std::floor(context.printDateTime()));
    case SystemVariableKind::PrintDateTime:
        return zelta::formatDateTime(format_.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                                       : format_,
                                     context.printDateTime());
    }
    return {};
}

} // namespace zreport
