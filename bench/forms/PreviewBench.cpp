// Time from TF_Preview::Execute to the first page painted on screen, for reports of 10, 1,000
// and 10,000 pages. Only page 1 is laid out before it shows, so the figure should not grow
// with the length of the report. Runs on the offscreen platform unless told otherwise.
#include "forms/TF_Preview.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/Viewer.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRowsPerPage = 50; // 5 mm rows in the 250 mm between the bands' margins

// An A4 report of shipment-like rows: six columns of text and numbers.
struct LongReport {
    explicit LongReport(int pages)
        : table({{"LOTE", zreport::FieldType::Integer},
                 {"PRODUTO", zreport::FieldType::String},
                 {"CAIXAS", zreport::FieldType::Integer},
                 {"PESO", zreport::FieldType::Float}}) {
        for (int i = 1; i <= pages * kRowsPerPage; ++i) {
            table.appendRow({i, QStringLiteral("Produto %1").arg(i % 97), i % 40, i * 1.375});
        }
        zreport::PageSetup &page = report.settings().page;
        page.marginTopMm = page.marginBottomMm = 23.5;
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(5);
        zreport::FontSpec font;
        font.sizePt = 9;
        report.detail().addDBText("lote", "LOTE", {0, 0, 30, 4}, font);
        report.detail().addDBText("produto", "PRODUTO", {35, 0, 70, 4}, font);
        report.detail().addDBText("caixas", "CAIXAS", {110, 0, 25, 4}, font);
        report.detail().addDBText("peso", "PESO", {140, 0, 40, 4}, font);
    }
    zreport::MemoryTable table;
    zreport::Report report;
};

void BM_ExecuteToFirstPagePainted(benchmark::State &state) {
    const int pages = static_cast<int>(state.range(0));
    LongReport fixture(pages);
    zui::Application app;
    for (auto _ : state) {
        TF_Preview form(app.window());
        QElapsedTimer clock;
        double seconds = -1;
        QObject::connect(form.ppViewer1->scrollBox(), &zreport::PageView::pagePainted, &form, [&] {
            if (seconds < 0) {
                seconds = clock.nsecsElapsed() / 1e9;
                QTimer::singleShot(0, &form, [&form] { form.close(); });
            }
        });
        clock.start();
        form.Execute(&fixture.report);
        if (seconds < 0) {
            state.SkipWithError("no page was painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ExecuteToFirstPagePainted)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
