// The process's engine texts.
#include "platform/report/ReportTexts.h"

namespace zreport {

ReportTexts &ReportTexts::current() {
    static ReportTexts texts;
    return texts;
}

} // namespace zreport
