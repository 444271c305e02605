// Whole-run figures of the report engine for bench/report/run.sh: writes the shipment table of
// N rows to a PDF through the engine ("engine"), or draws the same content straight onto
// QPdfWriter without it ("direct", the limit on this stack), or writes the equivalent HTML
// table for a browser to print ("html"). Prints one line: mode, rows, pages, seconds, bytes
// and peak resident memory. One process per run, so the peak belongs to that run alone.
#include "Shipments.h"
#include "platform/report/FontAliases.h"
#include "platform/report/OutputJob.h"
#include "platform/report/Report.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using namespace zreport;
using bench::kColumns;
using bench::kFrameWidthMm;
using bench::kRowMm;

namespace {

constexpr double kMarginMm = 6.35;
constexpr double kHeaderMm = 41.54;
constexpr double kFooterMm = 6.615;
constexpr double kPageWidthMm = 210.079;
constexpr double kPageHeightMm = 297.127;

FontSpec arial(double pt, bool bold) {
    FontSpec font;
    font.sizePt = pt;
    font.bold = bold;
    return font;
}

void buildReport(Report &report, DataSource &rows) {
    PageSetup &page = report.settings().page;
    page.paperWidthMm = kPageWidthMm;
    page.paperHeightMm = kPageHeightMm;
    report.settings().output.showCancelDialog = false;
    report.pipeline().setDataSource(&rows);
    report.pageHeader().setHeight(kHeaderMm);
    report.pageHeader().addLabel("title", "ANEXO V", {32.808, 0.794, 129.911, 5.821},
                                 arial(12, true), Alignment::Center);
    Band &detail = report.detail();
    detail.setHeight(kRowMm);
    detail.addRectangle("frame", {0, 0, kFrameWidthMm, kRowMm});
    for (int c = 0; c < kColumns - 1; ++c) {
        detail.addRectangle(QStringLiteral("cell%1").arg(c),
                            {bench::kTable[c].cellLeft, 0, bench::kTable[c].cellWidth, kRowMm});
    }
    for (int c = 0; c < kColumns; ++c) {
        detail.addDBText(QStringLiteral("text%1").arg(c), QStringLiteral("C%1").arg(c),
                         {bench::kTable[c].textLeft, 0.795, bench::kTable[c].textWidth, 3.969},
                         arial(6, true), Alignment::Center);
    }
    report.pageFooter().setHeight(kFooterMm);
    report.pageFooter()
        .addSystemVariable("page", SystemVariableKind::PageNumber, {195.009, 0, 1.058, 2.646},
                           arial(6, true))
        .setAutoSize(true);
}

int runEngine(long rows, const QString &file) {
    bench::ShipmentRows data(rows);
    Report report;
    buildReport(report, data);
    report.settings().output.outputFileName = file;
    report.setDeviceType(DeviceType::PDFFile);
    return OutputJob(report).run() ? 0 : 1;
}

// The same page content, drawn by hand: header title, per row a frame, eleven cells and twelve
// centred texts, the page number at the bottom; 40 rows to a page, as the engine lays them out.
int runDirect(long rows, const QString &file) {
    installFontAliases();
    QPdfWriter writer(file);
    writer.setResolution(2540); // one device pixel per 0.01 mm, as the engine writes
    QPageLayout layout(QPageSize(QSizeF(kPageWidthMm, kPageHeightMm), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    const QFont title = makeQFont(arial(12, true), 12);
    const QFont cell = makeQFont(arial(6, true), 6);
    const QFontMetricsF titleMetrics(title, &writer);
    const QFontMetricsF cellMetrics(cell, &writer);
    QPen pen(Qt::black, 26.46); // 0.75 pt
    pen.setJoinStyle(Qt::MiterJoin);
    const double u = 100; // device pixels per mm
    const double bodyTop = kMarginMm + kHeaderMm;
    const int perPage =
        static_cast<int>((kPageHeightMm - 2 * kMarginMm - kHeaderMm - kFooterMm) / kRowMm);
    long row = 0;
    for (int page = 1; row < rows || page == 1; ++page) {
        if (page > 1) {
            writer.newPage();
        }
        painter.setFont(title);
        painter.setPen(Qt::black);
        const QString heading = QStringLiteral("ANEXO V");
        const double tw = titleMetrics.horizontalAdvance(heading);
        painter.drawText(QPointF((kMarginMm + 32.808 + 129.911 / 2) * u - tw / 2,
                                 (kMarginMm + 0.794) * u + titleMetrics.ascent()),
                         heading);
        for (int r = 0; r < perPage && row < rows; ++r, ++row) {
            const double top = (bodyTop + r * kRowMm) * u;
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(kMarginMm * u, top, kFrameWidthMm * u, kRowMm * u));
            for (int c = 0; c < kColumns - 1; ++c) {
                painter.drawRect(QRectF((kMarginMm + bench::kTable[c].cellLeft) * u, top,
                                        bench::kTable[c].cellWidth * u, kRowMm * u));
            }
            painter.setFont(cell);
            painter.setPen(Qt::black);
            for (int c = 0; c < kColumns; ++c) {
                const QString text = bench::cellText(row, c);
                const double w = cellMetrics.horizontalAdvance(text);
                const double centre =
                    (kMarginMm + bench::kTable[c].textLeft + bench::kTable[c].textWidth / 2) * u;
                painter.drawText(QPointF(centre - w / 2, top + 0.795 * u + cellMetrics.ascent()),
                                 text);
            }
        }
        painter.drawText(
            QPointF((kMarginMm + 195.009) * u,
                    (kPageHeightMm - kMarginMm - kFooterMm) * u + cellMetrics.ascent()),
            QString::number(page));
    }
    return painter.end() ? 0 : 1;
}

// The same table as HTML, for a browser's print to PDF: fixed column widths in millimetres,
// Arial 6 pt bold, the title and column captions repeated on every page by the table head.
int runHtml(long rows, const QString &file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return 1;
    }
    QTextStream html(&out);
    html << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
            "@page{size:210.079mm 297.127mm;margin:6.35mm}"
            "body{margin:0;font-family:Arial,'Liberation Sans';}"
            "h1{font-size:12pt;text-align:center;margin:0 0 35mm 0}"
            "table{border-collapse:collapse;table-layout:fixed;width:197.379mm}"
            "td{border:0.75pt solid #000;height:5.821mm;padding:0;font-size:6pt;font-weight:bold;"
            "text-align:center;overflow:hidden;white-space:nowrap}"
            "</style></head><body><h1>ANEXO V</h1><table><colgroup>";
    for (const auto &column : bench::kTable) {
        html << "<col style=\"width:" << column.cellWidth << "mm\">";
    }
    html << "</colgroup><tbody>\n";
    for (long row = 0; row < rows; ++row) {
        html << "<tr>";
        for (int c = 0; c < kColumns; ++c) {
            html << "<td>" << bench::cellText(row, c) << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</tbody></table></body></html>\n";
    return 0;
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s engine|direct|html ROWS OUTPUT\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const long rows = std::strtol(argv[2], nullptr, 10);
    const QString file = QString::fromLocal8Bit(argv[3]);
    QElapsedTimer timer;
    timer.start();
    int rc = 2;
    if (mode == "engine") {
        rc = runEngine(rows, file);
    } else if (mode == "direct") {
        rc = runDirect(rows, file);
    } else if (mode == "html") {
        rc = runHtml(rows, file);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s rows=%ld seconds=%.3f bytes=%lld peak_kb=%ld\n", qPrintable(mode), rows,
                seconds, static_cast<long long>(QFileInfo(file).size()), peakKb());
    return rc;
}
