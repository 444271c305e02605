// The printer and the cancel dialog for an output job.
#include "platform/reportui/WidgetDevices.h"

#include "platform/report/OutputJob.h"
#include "platform/report/Report.h"
#include "platform/reportui/CancelDialogRunner.h"
#include "platform/reportui/PrinterDevice.h"

#include <QPointer>
#include <QWidget>

namespace zreport {

// Gives an output job its step runner and printer for a program with windows; run() does it for a
// job of its own.
void WidgetDevices::install(OutputJob &job, QWidget *dialogParent) {
    // A QPointer turns null when its widget is destroyed, so a late call gets a null parent.
    const QPointer<QWidget> parent(dialogParent);
    const Report *report = &job.report();
    // The report is held by address and must outlive the handler; showCancelDialog is read at each
    // call.
    job.setStepRunner([report, parent](const JobSteps &steps, const QString &title) {
        return CancelDialogRunner::run(steps, report->settings().output.showCancelDialog, title,
                                       parent.data());
    });
    job.setPrinter([parent](OutputJob &printing) {
        return PrinterDevice(printing.report()).print(printing, parent.data());
    });
}

bool WidgetDevices::run(Report &report, QWidget *dialogParent) {
    OutputJob job(report);
    install(job, dialogParent);
    return job.run();
}

} // namespace zreport
