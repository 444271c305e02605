// The process's engine texts.
#include "platform/report/ReportTexts.h"

namespace report {

ReportTexts &ReportTexts::current() {
    static ReportTexts texts;
    return texts;
}

} // namespace report
