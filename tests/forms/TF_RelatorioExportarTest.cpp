// The export dialog driven as a user drives it, through exportar_relatorio: its controls, the
// empty-path message, two spreadsheet saves in one opening (hence two empty worksheets), the
// ".pdf" added to any PDF path, and the globals freed on closing.
#include "forms/TF_RelatorioExportar.h"

#include "BoxRecorder.h"
#include "ExportFixture.h"
#include "forms/TF_Print_Form5.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDlgTexts.h"
#include "support/ModalDriver.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <functional>

using ztest::BoxRecorder;
using ztest::SeenBox;

namespace {

// Runs the export dialog as a modal window and checks what it leaves behind: message boxes, files
// and globals. A test hands its actions to withDialog, which arranges for them to run once the
// dialog shows, opens it through a report form and closes it. The fixture supplies a report of one
// row and one column for the saves. A BoxRecorder answers and keeps the boxes met on the way; they
// are compared as a whole list after closing, so their order and number count as well as their
// texts.
const SeenBox kNoPath{zui::MessageDlgTexts::current().information,
                      QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                     "favor, verifique!")};
const SeenBox kQuestion{QStringLiteral(".:: Processo Concluído ::."),
                        QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?")};
const SeenBox kPdfDone{zui::MessageDlgTexts::current().information,
                       QStringLiteral("Relatório exportado com sucesso")};

class ExportDialogTest : public ExportFixture {
protected:
    ExportDialogTest()
        : table({{"LOTE", zreport::FieldType::String}}) {
        table.appendRow({QStringLiteral("L001")});
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(5);
        report.detail().addDBText("lote", "LOTE", {0, 0, 20, 4}, {});
        report.settings().output.showCancelDialog = false;
    }

    // Opens the dialog through a report form's exportar_relatorio and runs `use` on it once
    // shown; the dialog is closed afterwards by its Sair button, as a user would.
    void withDialog(const std::function<void(TF_RelatorioExportar &)> &use) {
        auto *caller = zui::create<TF_Print_Form5>(app.window());
        // Arranged before exportar_relatorio is called, because that call returns only once the
        // dialog is closed: without this nothing would press Sair and the test would hang.
        ztest::whenModal<TF_RelatorioExportar>([&](TF_RelatorioExportar *dialog) {
            use(*dialog);
            dialog->B_Sair->click();
        });
        caller->exportar_relatorio(&query, &report, 7);
        delete caller;
        EXPECT_EQ(F_RelatorioExportar, nullptr);
        // A deferred delete is a posted event, and no event loop runs here once the dialog has
        // closed, so it is sent by hand before the next global is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(F_Print_Form5, nullptr); // freed with the dialog
    }

    // Members are built in this order and destroyed in reverse: app outlives the other two, and
    // table outlives the report whose pipeline points to it.
    zui::Application app;
    zreport::MemoryTable table;
    zreport::Report report;
};

TEST_F(ExportDialogTest, ControlsAndTwoSpreadsheetSaves) {
    openQuery();
    // Answers in the order the boxes come: Ok for the missing path, then No to each question,
    // which declines to view the sheet.
    BoxRecorder boxes({zui::mrOk, zui::mrNo, zui::mrNo});
    // Set inside the callback, so that a dialog that never showed fails the test instead of
    // silently skipping the checks.
    bool ran = false;
    withDialog([&](TF_RelatorioExportar &dialog) {
        ran = true;
        EXPECT_EQ(&dialog, F_RelatorioExportar);
        EXPECT_NE(F_Print_Form5, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Exportar");
        EXPECT_EQ(dialog.Q_Registro, &query);
        EXPECT_EQ(dialog.ppRelatorio, &report);
        EXPECT_EQ(dialog.NumeroTotalColunas, 7);
        EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
        EXPECT_EQ(dialog.B_Localiza->toolTip(), "Salvar");
        EXPECT_FALSE(dialog.b_detalhe->isVisible());
        EXPECT_FALSE(dialog.b_imprime->isVisible());
        EXPECT_TRUE(dialog.B_Sair->isVisible());
        EXPECT_EQ(dialog.cxComboFormaExportar->currentIndex(), 0);
        EXPECT_EQ(dialog.cxComboFormaExportar->itemText(1), "PDF");
        // For looking at the dialog: ZELTA_SCREENSHOTS=folder.
        if (const QByteArray shots = qgetenv("ZELTA_SCREENSHOTS"); !shots.isEmpty()) {
            dialog.grab().save(QString::fromLocal8Bit(shots) + "/F_RelatorioExportar.png");
        }

        dialog.B_Localiza->click(); // no path yet
        EXPECT_EQ(dialog.focusWidget(), dialog.caminho);
        EXPECT_TRUE(filesBesideDatabase().isEmpty());

        dialog.caminho->setText(file("rel.xlsx"));
        dialog.B_Localiza->click();
        dialog.B_Localiza->click();
        EXPECT_TRUE(dialog.isVisible()); // stays open for another export
    });
    EXPECT_TRUE(ran);
    // One question per save: saving again over the same path brings no further box.
    EXPECT_EQ(boxes.seen(), (std::vector<SeenBox>{kNoPath, kQuestion, kQuestion}));
    EXPECT_EQ(ztest::XlsxReader(file("rel.xlsx")).sheetNames(),
              (QStringList{"Relatório", QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
}

TEST_F(ExportDialogTest, PdfPathGetsItsSuffixWhateverItEndsWith) {
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {{"rel", "rel.pdf"}, {"rel.xlsx", "rel.xlsx.pdf"}};
    BoxRecorder boxes;
    withDialog([&](TF_RelatorioExportar &dialog) {
        // Index 1 is the PDF entry; the choice holds for both saves, since the dialog stays open
        // between them.
        dialog.cxComboFormaExportar->setCurrentIndex(1);
        for (const auto &c : cases) {
            dialog.caminho->setText(file(c.typed));
            dialog.B_Localiza->click();
        }
    });
    EXPECT_EQ(boxes.seen(), (std::vector<SeenBox>{kPdfDone, kPdfDone}));
    // The list is exact, so it also shows that nothing was written under the bare names rel and
    // rel.xlsx.
    EXPECT_EQ(filesBesideDatabase(), (QStringList{"rel.pdf", "rel.xlsx.pdf"}));
}

} // namespace
