// Stepwise jobs run to their end without any window.
#include "platform/report/JobRunner.h"

namespace zreport {

bool JobRunner::runToEnd(const JobSteps &job) {
    while (job.step()) {
    }
    return true;
}

} // namespace zreport
