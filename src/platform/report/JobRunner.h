// A long job cut into steps, so that whoever runs it decides how: the engine runs it to its
// end in a plain loop; a program with windows may run it under a cancel dialog instead (see
// OutputJob::setStepRunner). Errors of a step end the job and reach the caller.
#pragma once

#include <QString>

#include <functional>

namespace zreport {

struct JobSteps {
    std::function<bool()> step;        // does one unit of work; false when the job is done
    std::function<QString()> progress; // text shown while the job runs
};

// Runs `job` with `title` as the text of any progress window; false when the user cancelled.
using StepRunner = std::function<bool(const JobSteps &job, const QString &title)>;

class JobRunner {
public:
    // Runs every step in turn; the job always completes (or throws).
    static bool runToEnd(const JobSteps &job);
};

} // namespace zreport
