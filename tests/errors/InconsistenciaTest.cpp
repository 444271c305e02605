// The accounting path end to end (a host routine fails with the accounting marker, the
// inconsistencies are recorded, listed and cleared), its failures, and the inconsistency
// window and report on their own.
#include "ErrorsFixture.h"
#include "ModalScript.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/SharedRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/grid/views/FooterBar.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

using Form = TF_ProcessarContabilizacaoInconsistencia;

// 300 characters of numbered words: the grid shows 250, the report all of them.
QString longDescription() {
    // Thirty words of 9 characters and 29 spaces make 299, so a single "x" is added to the last
    // word. The text never ends in a space, and every word is different, so a lost or repeated
    // piece shows up in a comparison.
    QStringList words;
    for (int i = 1; i <= 30; ++i) {
        words << QStringLiteral("palavra%1").arg(i, 2, 10, QChar(u'0'));
    }
    QString text = words.join(u' ');
    text += QString(300 - text.size(), u'x');
    return text;
}

// The grid's cells, row by row, columns joined by '|'.
QStringList gridRows(const Form &form) {
    // Reads the model behind the view, so rows that are scrolled out of sight are included, each
    // cell as its display text.
    const QAbstractItemModel *model = form.cxGrid1DBTableView1->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            cells << model->index(r, c).data().toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// A window released with a deferred delete lives until its event is handled. This handles those
// events at once, so that a test can check that the window is gone.
void freeReleasedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Covers two ways to fill the table: leaving rows pending for the host routine to record, which
// runs the whole accounting path, and inserting them directly, for the window and report alone.
class Inconsistencia : public ztest::ErrorsFixture {
protected:
    QStringList shown; // object names of the modal windows, "box: text" for plain boxes

    std::unique_ptr<ztest::ModalScript> recordAndClose(std::function<void(Form *)> onForm = {}) {
        return std::make_unique<ztest::ModalScript>([this, onForm](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                shown << QStringLiteral("box: ") + box->text();
                box->buttons().first()->click();
                // The box has been closed by its button, so it must not go on to be recorded a
                // second time by object name.
                return;
            }
            shown << w->objectName();
            // The callback is optional, and calling an empty one would throw; it is run only for
            // the inconsistency window, while that is still open.
            if (auto *form = qobject_cast<Form *>(w); form != nullptr && onForm) {
                onForm(form);
            }
            w->close();
        });
    }
    // The sequence is deliberately not the order of the list: the first row has the latest date,
    // and the other two share a date and differ in kind. Sorted, the keys come out as 75, 76, 77.
    void pendThree() {
        pendInconsistency(1, QStringLiteral("10/03/2023"), QStringLiteral("77"),
                          QStringLiteral("NF SAIDA"), QStringLiteral("000123"),
                          QStringLiteral("Conta de receita não informada"));
        pendInconsistency(2, QStringLiteral("09/03/2023"), QStringLiteral("76"),
                          QStringLiteral("NF ENTRADA"), QStringLiteral("000045"),
                          longDescription());
        pendInconsistency(3, QStringLiteral("09/03/2023"), QStringLiteral("75"),
                          QStringLiteral("CTE"), QStringLiteral("000009"),
                          QStringLiteral("Centro de custo inexistente"));
    }
    // Bypasses the recording routine. The date is the database's current one, so a period worked
    // out from these rows begins and ends on the same day.
    void recordDirectly(int chave, const QString &descricao = QStringLiteral("x")) {
        host->exec("insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, data, "
                   "chave, especie, documento, descricao_erro) values (1, sysdate, :p1, 'NF', "
                   "'1', :p2)",
                   {QString::number(chave), descricao});
    }
};

TEST_F(Inconsistencia, AccountingErrorListsTheRecordedRowsThenClearsThem) {
    pendThree();
    inject(kRoutine, QString::fromUtf8(kCtbError));
    // The accounting path must not touch the error dialog's text, so its value is kept here and
    // compared at the end.
    const QString technicalBefore = F_Erro->sMensagemTecnica;
    QStringList rows;
    QString footer;
    bool wasTheGlobal = false;
    // Everything is read inside the callback, because the window is released once it closes and
    // the pointer can't be used after the call returns.
    auto script = recordAndClose([&](Form *form) {
        rows = gridRows(*form);
        footer = form->cxGrid1DBTableView1Footer->text(0);
        wasTheGlobal = F_ProcessarContabilizacaoInconsistencia == form;
    });
    callHostRoutine();

    EXPECT_EQ(shown, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")})
        << "the window alone, never the error dialog";
    EXPECT_TRUE(wasTheGlobal);
    // Each word with its space takes 10 characters, so 250 characters are exactly the first 25
    // words with the space after the last. The comparison keeps that trailing space.
    const QString cut = longDescription().left(250);
    EXPECT_EQ(rows, (QStringList{"1|09/03/2023|75|CTE|000009|Centro de custo inexistente",
                                 "1|09/03/2023|76|NF ENTRADA|000045|" + cut,
                                 "1|10/03/2023|77|NF SAIDA|000123|Conta de receita não informada"}))
        << "by date, then kind of document";
    EXPECT_EQ(footer, QStringLiteral("Total:3"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, technicalBefore);

    freeReleasedWindows();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "released";
    EXPECT_EQ(inconsistencyRows(), QStringList()) << "the table is emptied";
    host->exec("delete from zelta.falha_simulada");
    // Recording again is a way to look at what is pending: any row left over from the failed call
    // would reappear in the table.
    host->exec("BEGIN ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    EXPECT_EQ(inconsistencyRows(), QStringList()) << "nothing left pending either";
}

// Without pending rows the recording step yields an empty table, so no window may open, but the
// clearing step has to run all the same.
TEST_F(Inconsistencia, NothingRecordedShowsNothingAndStillRunsTheClearing) {
    inject(kRoutine, QString::fromUtf8(kCtbError));
    // The clearing block's failure is how we see that it ran.
    inject("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
           QStringLiteral("ORA-20200: limpeza recusada"));
    auto script = recordAndClose();
    callHostRoutine();
    EXPECT_EQ(shown, QStringList{QStringLiteral("box: ORA-20200: limpeza recusada")});
}

TEST_F(Inconsistencia, FailingWindowIsStillReleasedAndTheTableCleared) {
    // Rows are needed here: with none recorded, the window would not be created and the fault
    // below would never be met.
    pendThree();
    inject(kRoutine, QString::fromUtf8(kCtbError));
    // The window's creation reads the working company.
    inject("ZELTA.PKG_ZELTA.GET_EMPRESA", QStringLiteral("ORA-20300: empresa indisponível"));
    auto script = recordAndClose();
    callHostRoutine();
    EXPECT_EQ(shown, QStringList{QStringLiteral("box: ORA-20300: empresa indisponível")});
    freeReleasedWindows();
    // The window is created as a child of the application's window, so one left behind by the
    // failed creation would be found here.
    EXPECT_EQ(zui::Application::instance()->window()->findChildren<Form *>().size(), 0);
    EXPECT_EQ(inconsistencyRows(), QStringList());
}

TEST_F(Inconsistencia, FailingRecordingRunsNeitherTheWindowNorTheClearing) {
    // A row that is in the table beforehand. It is still there at the end, which shows that the
    // clearing didn't run, and the single box shows that no window opened.
    recordDirectly(5);
    inject(kRoutine, QString::fromUtf8(kCtbError));
    inject("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
           QStringLiteral("ORA-20400: gravação recusada"));
    auto script = recordAndClose();
    callHostRoutine();
    EXPECT_EQ(shown, QStringList{QStringLiteral("box: ORA-20400: gravação recusada")});
    EXPECT_EQ(inconsistencyRows(), QStringList{QStringLiteral("5")});
}

TEST_F(Inconsistencia, WindowLayoutAndHeaderTexts) {
    recordDirectly(1);
    // The form is created under the application's window but owned by the test, so it is destroyed
    // at the end of the scope instead of lasting as long as its parent.
    std::unique_ptr<Form> owned(zui::create<Form>(zui::Application::instance()->window()));
    Form &form = *owned;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(form.size(), QSize(885, 560));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(form.B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(form.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    const QLayout *row = form.ToolBar1->layout();
    ASSERT_NE(row, nullptr);
    // Positions in the toolbar's layout are compared, not coordinates: the base's exit button
    // comes somewhere before the divider and the print button directly after it.
    const int divider = row->indexOf(form.ToolButton1);
    EXPECT_LT(row->indexOf(form.B_Sair), divider) << "after the base's buttons";
    EXPECT_EQ(row->indexOf(form.B_Imprime), divider + 1);
    EXPECT_TRUE(form.Q_Inconsistencia->active()) << "open from creation";
    // The statement is compared line by line, spacing included, so even the last line with its
    // single space counts. It selects the full description as well as the 250-character cut that
    // the grid shows.
    EXPECT_EQ(form.Q_Inconsistencia->sql().lines(),
              (QStringList{"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                           "  from zelta_fis.inconsistencia_contabilizacao i", "order by i.data,",
                           "         i.especie", " "}));

    const QHeaderView *header = form.cxGrid1DBTableView1->horizontalHeader();
    QStringList captions;
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c) {
        captions << form.cxGrid1DBTableView1->model()->headerData(c, Qt::Horizontal).toString();
        widths << header->sectionSize(c);
    }
    EXPECT_EQ(captions,
              (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Only the first five widths are compared; the description column is left out.
    EXPECT_EQ(widths.mid(0, 5), (QList<int>{76, 74, 69, 126, 146}));

    EXPECT_EQ(form.sEmpresaContabil, QStringLiteral("FRIGORíFICO MODELO LTDA"))
        << "upper case in a to z only";
    const QString today = zelta::dateToStr(zelta::today());
    // The only row has today's date, so both ends of the period are the same day.
    EXPECT_EQ(form.sPeriodoContabil, today + QStringLiteral(" a ") + today);

    form.show(); // the base's show step names the active window
    EXPECT_EQ(vNomeFormularioAtivo, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    form.hide();
}

TEST_F(Inconsistencia, FooterCountsTheRowsWithThousandSeparators) {
    struct Case {
        int rows;
        const char *footer;
    } cases[] = {{0, "Total:0"}, {1001, "Total:1.001"}};
    // The two cases are the empty table and a count above a thousand, where 1001 must be written
    // as "1.001".
    for (const Case &c : cases) {
        // Empties the table first, so that the count is this case's own. The form is created after
        // the rows are inserted because its query opens on creation.
        host->exec("delete from zelta_fis.inconsistencia_contabilizacao");
        for (int i = 0; i < c.rows; ++i) {
            recordDirectly(i);
        }
        std::unique_ptr<Form> owned(zui::create<Form>(zui::Application::instance()->window()));
        Form &form = *owned;
        EXPECT_EQ(form.cxGrid1DBTableView1->model()->rowCount(), c.rows);
        EXPECT_EQ(form.cxGrid1DBTableView1Footer->text(0), QString::fromLatin1(c.footer));
        form.Q_Inconsistencia->close();
        form.Q_Inconsistencia->open(); // reopened from outside, as the error dialog does
        EXPECT_EQ(form.cxGrid1DBTableView1Footer->text(0), QString::fromLatin1(c.footer));
    }
}

// Texts of a page with their boxes, in paint order.
std::vector<zreport::Primitive> textsOf(const zreport::Page &page) {
    // Returns copies, so the result stays valid without the page, unlike the pointer the next
    // function gives.
    std::vector<zreport::Primitive> out;
    for (const zreport::Primitive &p : page.items) {
        if (p.kind == zreport::PrimitiveKind::Text) {
            out.push_back(p);
        }
    }
    return out;
}

// Finds the first text that matches exactly, or null. The pointer refers to the page's own items,
// so the page must stay alive and unchanged while it is used.
const zreport::Primitive *findText(const zreport::Page &page, const QString &text) {
    for (const zreport::Primitive &p : page.items) {
        if (p.kind == zreport::PrimitiveKind::Text && p.text == text) {
            return &p;
        }
    }
    return nullptr;
}

TEST_F(Inconsistencia, ReportPrintsTheHeaderTextsAndTheWholeDescription) {
    recordDirectly(1, longDescription());
    recordDirectly(2, QStringLiteral("Conta de receita não informada"));
    std::unique_ptr<Form> owned(zui::create<Form>(zui::Application::instance()->window()));
    Form &form = *owned;
    zreport::Generator generator(*form.Relatorio);
    std::optional<zreport::Page> page = generator.nextPage();
    ASSERT_TRUE(page.has_value());
    // A second request gives no page, so both rows and the whole long description have fitted on
    // one.
    EXPECT_FALSE(generator.nextPage().has_value());
    EXPECT_NEAR(page->sizeMm.width(), 210.079, 1e-3);
    EXPECT_NEAR(page->sizeMm.height(), 296.863, 1e-3);

    // Before printing the header labels hold "-"; the before-print event fills them.
    const QString today = zelta::dateToStr(zelta::today());
    for (const QString &text :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("FRIGORíFICO MODELO LTDA"), today + QStringLiteral(" a ") + today,
          QStringLiteral("Descrição"), QStringLiteral("Emissão:"), today, QStringLiteral("Pag.:"),
          QStringLiteral("Zelta - Sistemas Corporativos - RB")}) {
        EXPECT_NE(findText(*page, text), nullptr) << text.toStdString();
    }
    // No placeholder may be left once the event has filled the labels.
    EXPECT_EQ(findText(*page, QStringLiteral("-")), nullptr);

    // The memo's lines (left edge at the margin plus 107.95 mm) give back the whole text, and
    // the second row starts below the last of them.
    constexpr double memoLeftMm = 6.35 + 107.95;
    QStringList memoLines;
    double lastMemoBottomMm = 0;
    const zreport::Primitive *secondKey = nullptr;
    const std::vector<zreport::Primitive> texts = textsOf(*page);
    for (const zreport::Primitive &p : texts) {
        // The memo's left edge is at 114.3 mm. The column's caption and the second row's
        // description start there too, so both are skipped and only the lines of the long text are
        // collected.
        if (std::abs(p.x - memoLeftMm) < 0.01 && p.text != QStringLiteral("Descrição")) {
            if (p.text.startsWith(QStringLiteral("Conta de receita"))) {
                continue;
            }
            memoLines << p.text;
            // Texts come in paint order, so after the loop this is the bottom of the last line.
            lastMemoBottomMm = p.y + p.h;
        }
        // The second row's key is printed in another column, so it is looked for outside the test
        // on the left edge. The pointer stays valid because the vector isn't changed.
        if (p.text == QStringLiteral("2")) {
            secondKey = &p;
        }
    }
    // More than two lines proves that the text really wrapped; otherwise the check on the second
    // row's position would say little.
    EXPECT_GT(memoLines.size(), 2);
    // Lines break at spaces and lose the space at the break, so joining them with one space must
    // restore all 300 characters.
    EXPECT_EQ(memoLines.join(u' '), longDescription());
    ASSERT_NE(secondKey, nullptr);
    // The small allowance absorbs rounding when the second row starts exactly where the memo ends.
    EXPECT_GE(secondKey->y + 1e-3, lastMemoBottomMm) << "the detail band stretched";

    // The page footer sits on the 19.05 mm bottom margin.
    const zreport::Primitive *pag = findText(*page, QStringLiteral("Pag.:"));
    ASSERT_NE(pag, nullptr);
    // The expected top works out at 273.315 mm from the top of the page.
    EXPECT_NEAR(pag->y, 296.863 - 19.05 - 5.027 + 0.529, 0.01);
}

TEST_F(Inconsistencia, ImprimePrintsThroughThePrinterDevice) {
    recordDirectly(1, QStringLiteral("Conta de receita não informada"));
    std::unique_ptr<Form> owned(zui::create<Form>(zui::Application::instance()->window()));
    Form &form = *owned;
    const QString pdf = settingsDir.filePath(QStringLiteral("impresso.pdf"));
    bool offered = false;
    // The shared recorder would close the print dialog, which would cancel the printing, so this
    // script accepts it with a file as the target.
    ztest::ModalScript script([&](QWidget *w) {
        if (auto *dialog = qobject_cast<QPrintDialog *>(w)) {
            offered = true;
            // Qt writes PDF when the file name ends in .pdf, so no real printer is needed. The
            // name must be set before the dialog is finished.
            dialog->printer()->setOutputFileName(pdf);
            // done() keeps the printer as set here; accept() would apply the dialog's own fields.
            dialog->done(QDialog::Accepted);
        } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // A box here means that printing reported an error: its text becomes the failure, and
            // it is still closed so that the test can end.
            ADD_FAILURE() << box->text().toStdString();
            box->buttons().first()->click();
        }
    });
    form.B_Imprime->click();
    EXPECT_TRUE(offered) << "the engine's print dialog first";
    EXPECT_EQ(form.Relatorio->deviceType(), zreport::DeviceType::Printer);
    QProcess text;
    // The test needs the pdftotext program on the search path; "-" sends the text to standard
    // output. If the program can't start, the wait below returns false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // Only the presence of the texts is checked, since the extraction decides on spacing and line
    // order.
    EXPECT_TRUE(printed.contains(QStringLiteral("Relação Inconsistências Contabilização")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("FRIGORíFICO MODELO LTDA")));
}

} // namespace
