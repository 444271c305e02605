// Runs a long job to its end in steps without blocking the user interface: with a modal
// cancel dialog whose event loop calls the steps from a timer, a slice of time per turn, or,
// without the dialog, in a plain loop under the wait cursor. Errors of a step end the job and
// are rethrown to the caller; they never pass through Qt's event loop.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zreport {

struct JobSteps {
    std::function<bool()> step;        // does one unit of work; false when the job is done
    std::function<QString()> progress; // text shown while the job runs
};

class JobRunner {
public:
    // Returns false when the user cancelled.
    static bool run(const JobSteps &job, bool showDialog, const QString &title, QWidget *parent);
};

} // namespace zreport
