// What a program with windows gives an output job: the printer (its print dialog first, when
// the report asks for it) and the cancel dialog, or the wait cursor, for the paged devices. The
// screen stays the caller's: it supplies the viewer that shows the pages.
#pragma once

class QWidget;

namespace zreport {

class OutputJob;
class Report;

class WidgetDevices {
public:
    // Dialogs open over `dialogParent`.
    static void install(OutputJob &job, QWidget *dialogParent);
    // Sends `report` to its device through a job with these handlers; false when cancelled.
    static bool run(Report &report, QWidget *dialogParent);
};

} // namespace zreport
