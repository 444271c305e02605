// Figures of report R206 for run.sh, one process per measurement so that the peak memory
// belongs to that run alone:
//   r206_bench direct DB COMPANY LOADLIST OUT.pdf
//     the report query of the load list, its rows drawn straight onto QPdfWriter with QPainter
//     (frame, cells and the twelve texts of each row, a page header and the page number): the
//     limit on this stack, to set r206-print against.
//   r206_bench first-page DB COMPANY LOADLIST
//     the R206 form in the library, bound as a host binds it: from the click on Visualiza to
//     the first page painted in the preview, in milliseconds.
// Each prints one line of key=value pairs, with peak_kb the peak resident memory.
#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/core/CommandLine.h"
#include "platform/core/DisplayFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/zelta_db.h"
#include "platform/report/FontAliases.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/Viewer.h"
#include "reports/r206/R206Layouts.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/R206Statements.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

zdb_connection *connectTo(const char *path) {
    char message[512] = {};
    const QByteArray params = QByteArray("DATABASE=") + path + "\nUSER NAME=ZELTA";
    zdb_connection *handle = zdb_connect("SQLITE", params.constData(), message, sizeof message);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
    return handle;
}

// The rows as the SIF layout prints them, drawn without the engine: what any program must do
// at least to put the same table on paper.
int runDirect(const char *db, double company, double loadList, const QString &out) {
    QElapsedTimer clock;
    clock.start();
    zdb_connection *handle = connectTo(db);
    int pages = 0;
    long rows = 0;
    {
        zdb::Database database;
        database.setAliasName(QStringLiteral("Data_Base"));
        database.setHandle(handle);
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().setLines(r206::relatorioEmbarqueStatement());
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company);
        q.paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(loadList);
        q.open();

        zreport::installFontAliases();
        QPdfWriter writer(out);
        writer.setResolution(2540); // one device pixel per hundredth of a millimetre
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(210.079, 297.127), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter p(&writer);
        const auto &columns = r206::sifLayout().columns;
        std::vector<zdb::Field *> fields;
        for (const auto &c : columns) {
            fields.push_back(&q.fieldByName(c.field));
        }
        QFont bold(QStringLiteral("Arial"));
        bold.setPointSizeF(6);
        bold.setBold(true);
        QFont title = bold;
        title.setPointSizeF(12);
        auto mm = [](double v) { return v * 100.0; };
        const double margin = 6.35, rowMm = 5.821, top = margin + 41.54 + 7.938;
        const double bottom = 297.127 - margin - 6.615;
        double y = top;
        auto startPage = [&] {
            ++pages;
            p.setFont(title);
            p.drawText(QRectF(mm(margin + 32.808), mm(margin + 0.794), mm(129.911), mm(5.821)),
                       Qt::AlignHCenter, QStringLiteral("ANEXO V"));
            p.setFont(bold);
            p.drawText(QRectF(mm(margin + 195.009), mm(bottom), mm(3), mm(2.646)),
                       QString::number(pages));
            y = top;
        };
        startPage();
        const QFontMetricsF metrics(bold, &writer);
        for (q.first(); !q.eof(); q.next()) {
            if (y + rowMm > bottom) {
                writer.newPage();
                startPage();
            }
            p.drawRect(QRectF(mm(margin), mm(y), mm(197.379), mm(rowMm)));
            for (size_t i = 0; i < columns.size(); ++i) {
                const auto &c = columns[i];
                if (i + 1 < columns.size()) {
                    p.drawRect(
                        QRectF(mm(margin + c.cellLeftMm), mm(y), mm(c.cellWidthMm), mm(rowMm)));
                }
                const QString text =
                    c.format.isEmpty() ? fields[i]->asString() : fields[i]->displayText();
                // Centred by its advance and drawn at a point: the cheapest way to put a
                // line of text on the page, no layout of a box.
                const double advance = metrics.horizontalAdvance(text);
                p.drawText(QPointF(mm(margin + c.textLeftMm) + (mm(c.textWidthMm) - advance) / 2,
                                   mm(y + 0.795) + metrics.ascent()),
                           text);
            }
            y += rowMm;
            ++rows;
        }
        p.end();
    }
    zdb_disconnect(handle);
    std::printf("mode=direct rows=%ld pages=%d seconds=%.3f peak_kb=%ld\n", rows, pages,
                clock.nsecsElapsed() / 1e9, peakKb());
    return 0;
}

int runFirstPage(const char *db, int company, double loadList) {
    zdb_connection *handle = connectTo(db);
    hostdb::writeSessionRows(handle, {{QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                      {QStringLiteral("USER NAME"), QStringLiteral("ZELTA")}});
    r206::load();
    if (!r206::loadError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(r206::loadError()));
        return 1;
    }
    r206::DBSync(0, handle, 0);
    double ms = -1;
    {
        auto *form = new TF_RRelatorioEmbarqueRastreabilidade_v2(nullptr);
        form->show();
        const int index = form->DBLookupComboBox1->findData(double(company));
        if (index < 0) {
            // The form would answer with a message box and wait for a user.
            std::fprintf(stderr, "empresa %d fora da lista do usuário ZELTA\n", company);
            delete form;
            return 1;
        }
        form->DBLookupComboBox1->setCurrentIndex(index);
        emit form->DBLookupComboBox1->activated(index);
        form->edRomaneio->setValue(loadList);
        QElapsedTimer clock;
        // The preview window opens inside the click; its first painted page stops the clock.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (F_Preview && F_Preview->ppViewer1 && !poll.property("hooked").toBool()) {
                poll.setProperty("hooked", true);
                QObject::connect(F_Preview->ppViewer1->scrollBox(), &zreport::PageView::pagePainted,
                                 F_Preview, [&] {
                                     if (ms < 0) {
                                         ms = clock.nsecsElapsed() / 1e6;
                                         QTimer::singleShot(0, F_Preview,
                                                            [] { F_Preview->close(); });
                                     }
                                 });
            }
        });
        poll.start(0);
        clock.start();
        form->B_Visualiza->click();
        delete form;
    }
    r206::LibExit();
    r206::unload();
    zdb_disconnect(handle);
    std::printf("mode=first-page load_list=%.0f ms=%.1f peak_kb=%ld\n", loadList, ms, peakKb());
    return ms < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 6 && std::strcmp(argv[1], "direct") == 0) {
        QGuiApplication app(argc, argv);
        return runDirect(argv[2], std::atof(argv[3]), std::atof(argv[4]),
                         QString::fromLocal8Bit(argv[5]));
    }
    if (argc == 5 && std::strcmp(argv[1], "first-page") == 0) {
        // The offscreen platform's remarks on window hints are no result of the run.
        zelta::silenceQtWarnings();
        QApplication app(argc, argv);
        return runFirstPage(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    }
    std::fprintf(stderr, "uso: r206_bench direct BANCO EMPRESA ROMANEIO SAIDA.pdf\n"
                         "     r206_bench first-page BANCO EMPRESA ROMANEIO\n");
    return 2;
}
