// Text of a running sum.
#include "platform/report/DBCalc.h"

#include "platform/core/DisplayFormat.h"
#include "platform/report/PrintContext.h"

namespace zreport {

QString DBCalc::text(const PrintContext &context) const {
    // Without a format the sum prints in the shortest general form, like a plain number.
    return zelta::formatFloat(format_, context.calcValue(calcIndex_));
}

} // namespace zreport
