// zelta-preview-demo [pages] [--shot PREFIX]: the preview window on a demo report. With
// --shot it drives the window by keyboard as a user would, saves what the screen shows as
// PREFIX-<step>.png after each step, and closes it.
#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "platform/core/CommandLine.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/reportui/Viewer.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

zreport::FontSpec font(double pt, bool bold = false) {
    zreport::FontSpec spec;
    spec.sizePt = pt;
    spec.bold = bold;
    return spec;
}

// Adds 40 rows for each requested page, 480 for the default 12. The number of pages really printed
// depends on how many details of height 6 fit between header and footer, so changing a band height
// changes it.
void buildReport(zreport::Report &r, zreport::MemoryTable &table, int pages) {
    for (int i = 1; i <= pages * 40; ++i) {
        // Values follow the column order main gives the table: LOTE, PRODUTO, CAIXAS, PESO. Row
        // 100 becomes 100, "Produto de demonstração 3", 20 and 137.5.
        table.appendRow(
            {i, QStringLiteral("Produto de demonstração %1").arg(i % 97), i % 40, i * 1.375});
    }
    // The report reads from the caller's table by address, so the table must outlive it; main
    // declares the table first for that.
    r.pipeline().setDataSource(&table);
    r.pageHeader().setHeight(22);
    r.pageHeader().addLabel("titulo", "Relatório de demonstração", {10, 6, 120, 8}, font(14, true));
    r.pageHeader().addLine("linha", {10, 18, 190, 0}, zreport::LineOrientation::Horizontal, 1);
    r.detail().setHeight(6);
    // The second argument names a table column and must match main's spelling. The fields run from
    // 10 to 190 without overlapping, and the page number in the footer ends at 190 as well.
    r.detail().addDBText("lote", "LOTE", {10, 0, 20, 5}, font(9));
    r.detail().addDBText("produto", "PRODUTO", {35, 0, 90, 5}, font(9));
    r.detail().addDBText("caixas", "CAIXAS", {130, 0, 20, 5}, font(9), zreport::Alignment::Right);
    r.detail().addDBText("peso", "PESO", {155, 0, 35, 5}, font(9), zreport::Alignment::Right);
    r.pageFooter().setHeight(10);
    r.pageFooter().addSystemVariable("pagina", zreport::SystemVariableKind::PageNumber,
                                     {170, 2, 20, 5}, font(9), zreport::Alignment::Right);
}

void shoot(const QString &prefix, const char *step) {
    // Keeps the event loop running while it waits, so the window can react to the last key and
    // repaint before the grab.
    QTest::qWait(300);
    const QString file = QStringLiteral("%1-%2.png").arg(prefix, QLatin1String(step));
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// Chooses a zoom item the way a user does: Ctrl+Z, then arrow keys in the zoom list.
void chooseZoom(TF_Preview &f, int index) {
    // Sent to whichever widget has the focus, as a real keyboard would. The index must be an
    // existing item, because the loops end only when the list reaches it; going from item 1 to
    // item 8 takes seven Downs and no Up.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QComboBox *zoom = f.ZovoviComboBox1;
    while (zoom->currentIndex() < index) {
        QTest::keyClick(zoom, Qt::Key_Down);
    }
    while (zoom->currentIndex() > index) {
        QTest::keyClick(zoom, Qt::Key_Up);
    }
}

// Each step starts from the state the previous one left, so the order of the keys matters. It runs
// from a timer while Execute is showing the window.
void tour(TF_Preview &f, const QString &prefix) {
    shoot(prefix, "1-page-width");
    QTest::keyClick(f.NumEdit1, Qt::Key_End); // bottom of page 1
    QTest::keyClick(f.NumEdit1, Qt::Key_PageDown);
    shoot(prefix, "2-page-2-top");
    chooseZoom(f, 1);
    shoot(prefix, "3-whole-page");
    // Selects the old page number so that the typed 3 replaces it instead of being added to its
    // digits; Return then confirms it.
    f.NumEdit1->selectAll();
    QTest::keyClicks(f.NumEdit1, "3");
    QTest::keyClick(f.NumEdit1, Qt::Key_Return);
    chooseZoom(f, 8);
    shoot(prefix, "4-150-page-3");
    // Closes the window, which lets Execute in main return and the program end.
    QTest::keyClick(f.NumEdit1, Qt::Key_Escape);
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs("uso: zelta-preview-demo [PAGINAS] [--shot PREFIXO]\n"
                   "  Abre a visualização de impressão de um relatório de demonstração com PAGINAS "
                   "páginas\n"
                   "  (padrão 12). Com --shot percorre a janela pelo teclado, grava "
                   "PREFIXO-<passo>.png a\n"
                   "  cada passo e fecha.\n",
                   stdout);
        return 0;
    }
    QApplication qapp(argc, argv);
    int pages = 12;
    QString prefix;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--shot" && i + 1 < argc) {
            prefix = QString::fromLocal8Bit(argv[++i]);
        } else {
            // atoi gives 0 for a word that is not a number, and max raises that and negative
            // numbers to one page.
            pages = std::max(1, std::atoi(argv[i]));
        }
    }
    zui::Application app;
    zreport::MemoryTable table({{"LOTE", zreport::FieldType::Integer},
                                {"PRODUTO", zreport::FieldType::String},
                                {"CAIXAS", zreport::FieldType::Integer},
                                {"PESO", zreport::FieldType::Float}});
    zreport::Report demo;
    buildReport(demo, table, pages);
    TF_Preview form(app.window());
    if (!prefix.isEmpty()) {
        // Queued before Execute, which does not return until the window closes; the tour starts
        // half a second into its event loop.
        QTimer::singleShot(500, &form, [&] { tour(form, prefix); });
    }
    form.Execute(&demo);
    return 0;
}
