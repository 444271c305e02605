// Report to PDF file.
#include "platform/report/PdfDevice.h"

#include "platform/core/OutputFile.h"
#include "platform/core/SystemError.h"
#include "platform/report/OutputJob.h"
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

// Checks the target, opens it, and lets the job paint into a QPdfWriter whose bytes pass through
// PdfFixupDevice to the file. A regular file is written through QSaveFile and takes its final name
// only at commit(); other targets are written directly. Cancelling returns false, while failures
// to check, open or complete the file are thrown as ReportError.
bool PdfDevice::print(OutputJob &job) {
    const QString &fileName = report_.settings().output.outputFileName;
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
    // Both objects exist but only the chosen one is opened; the rest of the chain sees just the
    // common base class.
    QFileDevice &file = replace ? static_cast<QFileDevice &>(replaced) : direct;
    // Cleared so that the error text cannot pick up a code left by an earlier call.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(texts.cannotWriteFile.arg(fileName, zelta::fileErrorText(file, errno)));
    }

    const PageSetup &setup = report_.settings().page;
    const QSizeF sizeMm = setup.pageSizeMm();
    // Gets the exact size in points, which it needs to correct the page boxes the writer rounds.
    PdfFixupDevice output(&file, QSizeF(mmToPoints(sizeMm.width()), mmToPoints(sizeMm.height())));
    bool completed = false;
    {
        // The writer lives in an inner block, so it is gone before the file is committed or
        // cancelled.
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
        // The paper size is given upright and the orientation turns it, so width and height must
        // not be swapped beforehand for landscape.
        QPageLayout layout(pageSize,
                           setup.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                      : QPageLayout::Landscape,
                           QMarginsF(), QPageLayout::Millimeter);
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);

        completed = job.paint(writer, PaintOptions{});
    }
    if (!completed) {
        if (replace) {
            // Drops the temporary file, and an existing report under this name stays as it was.
            replaced.cancelWriting();
        }
        return false;
    }
    errno = 0;
    // Buffered bytes may fail only now, for example on a full disk, so success is reported only
    // after this call.
    if (replace ? !replaced.commit() : !direct.flush()) {
        throw ReportError(texts.cannotWriteFile.arg(fileName, zelta::fileErrorText(file, errno)));
    }
    return true;
}

} // namespace zreport
