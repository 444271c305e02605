// Settings of a report that are not bands: paper, margins and printer; what the output
// devices offer (file output, print and cancel dialogs, output file); preview aids; PDF.
#pragma once

#include <QSizeF>
#include <QString>

namespace zreport {

enum class Orientation { Portrait, Landscape };

enum class DeviceType { Screen, Printer, PDFFile };

struct PageSetup {
    double paperWidthMm{210.0};  // of the sheet held in portrait
    double paperHeightMm{297.0}; // of the sheet held in portrait
    Orientation orientation{Orientation::Portrait};
    QString printerName{QStringLiteral("Default")}; // "Default": the system's default printer
    QString binName{QStringLiteral("Default")}; // kept only: QPrinter picks trays by kind, not name
    bool duplex{false};
    double marginLeftMm{6.35};
    double marginTopMm{6.35};
    double marginRightMm{6.35};
    double marginBottomMm{6.35};

    // The page as printed, orientation applied.
    QSizeF pageSizeMm() const {
        return orientation == Orientation::Portrait ? QSizeF(paperWidthMm, paperHeightMm)
                                                    : QSizeF(paperHeightMm, paperWidthMm);
    }
};

struct PdfSettings {
    bool embedFontSubsets{true};   // always so: QPdfWriter embeds subsets of the fonts used
    bool encrypt{false};           // kept for the report's author; no encryption is written
    int imageCompressionLevel{25}; // kept only: the engine draws no images
    bool archiveFormat{false};     // PDF/A-1b, for keeping documents unchanged for years
};

struct PreviewSettings {
    bool showThumbnails{true};
    bool showOutline{false};
};

struct OutputSettings {
    QString documentName{QStringLiteral("Report")}; // print job and PDF title
    bool allowFileOutput{true};                     // the print dialog offers printing to a file
    QString defaultFileType{QStringLiteral("PDF")};
    bool allowArchiveOutput{true}; // kept only: there is no archive device
    bool pageCache{true};          // the viewer keeps generated pages
    bool showPrintDialog{true};    // printer device: offer printer, pages and copies first
    bool showCancelDialog{true};   // printer and PDF devices: progress with a cancel button
    QString outputFileName;        // PDF device: the file written
};

struct ReportSettings {
    PageSetup page;
    PdfSettings pdf;
    PreviewSettings preview;
    OutputSettings output;
};

} // namespace zreport
