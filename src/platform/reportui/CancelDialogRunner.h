// Runs a report job's steps without blocking the user interface: with a modal cancel dialog
// whose event loop calls the steps from a timer, a slice of time per turn, or, without the
// dialog, in a plain loop under the wait cursor. Errors of a step end the job and are rethrown
// to the caller; they never pass through Qt's event loop.
#pragma once

#include "platform/report/JobRunner.h"

class QWidget;

namespace zreport {

class CancelDialogRunner {
public:
    // Returns false when the user cancelled.
    static bool run(const JobSteps &job, bool showDialog, const QString &title, QWidget *parent);
};

} // namespace zreport
