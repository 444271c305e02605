// Report to PDF file.
#include "platform/report/PdfDevice.h"

#include "platform/core/OutputFile.h"
#include "platform/core/SystemError.h"
#include "platform/report/JobRunner.h"
#include "platform/report/PaintJob.h"
#include "platform/report/PdfFixupDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTexts.h"
#include "platform/report/Units.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>
#include <stdexcept>

namespace zreport {

bool PdfDevice::print(const QString &fileName, bool showCancelDialog, QWidget *dialogParent) {
    const ReportTexts &texts = ReportTexts::current();
    bool replace = true;
    try {
        replace = zelta::checkOutputTarget(fileName) == zelta::OutputMode::Replace;
    } catch (const std::runtime_error &e) {
        throw ReportError(QString::fromStdString(e.what()));
    }
    // A regular file is replaced only by a complete report; a pipe or a device is written into.
    QSaveFile replaced(fileName);
    QFile direct(fileName);
    QFileDevice &file = replace ? static_cast<QFileDevice &>(replaced) : direct;
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(texts.cannotWriteFile.arg(fileName, zelta::fileErrorText(file, errno)));
    }

    const PageSetup &setup = report_.settings().page;
    const QSizeF sizeMm = setup.pageSizeMm();
    PdfFixupDevice output(&file, QSizeF(mmToPoints(sizeMm.width()), mmToPoints(sizeMm.height())));
    bool completed = false;
    {
        QPdfWriter writer(&output);
        writer.setResolution(kLayoutDpi);
        writer.setTitle(report_.settings().output.documentName);
        writer.setCreator(QString());
        if (report_.settings().pdf.archiveFormat) {
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        }
        // Portrait page of the exact size; our primitives carry the margins themselves.
        const QPageSize pageSize(QSizeF(setup.paperWidthMm, setup.paperHeightMm),
                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        QPageLayout layout(pageSize,
                           setup.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                      : QPageLayout::Landscape,
                           QMarginsF(), QPageLayout::Millimeter);
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);

        PaintJob job(report_, writer);
        int reported = 0;
        JobSteps steps{[this, &job, &reported] {
                           const bool more = job.step();
                           if (pageWritten_ && job.pagesPainted() > reported) {
                               reported = job.pagesPainted();
                               pageWritten_(reported);
                           }
                           return more;
                       },
                       [&job, &texts] { return texts.printingPage.arg(job.currentPage() + 1); }};
        completed = JobRunner::run(steps, showCancelDialog, texts.printingTitle, dialogParent);
        job.finish();
    }
    if (!completed) {
        if (replace) {
            replaced.cancelWriting();
        }
        return false;
    }
    errno = 0;
    if (replace ? !replaced.commit() : !direct.flush()) {
        throw ReportError(texts.cannotWriteFile.arg(fileName, zelta::fileErrorText(file, errno)));
    }
    return true;
}

} // namespace zreport
