// The R206 parameter form on the fixture database: the company list and the working company,
// the load-list search by F3 and by the button, the region of the load list, and the print
// and preview buttons. The search dialog is replaced by a recording stand-in so that each
// case says what the user picked.
#include "R206Fixture.h"
#include "controls/DateMaskEdit.h"
#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "platform/db/Query.h"
#include "platform/reportui/Viewer.h"
#include "platform/ui/Application.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

class SearchingForm : public TF_RRelatorioEmbarqueRastreabilidade_v2 {
public:
    using TF_RRelatorioEmbarqueRastreabilidade_v2::TF_RRelatorioEmbarqueRastreabilidade_v2;

    QStringList statements; // what each search was given
    QVariant answer;        // what the user picks; null: cancels

protected:
    QVariant searchLoadList(const QString &statement) override {
        statements << statement;
        return answer;
    }
};

class R206FormTest : public r206test::R206Fixture {
protected:
    void SetUp() override {
        R206Fixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        form = new SearchingForm(zui::Application::instance()->window());
    }
    void TearDown() override {
        delete form;
        R206Fixture::TearDown();
    }
    void setWorkingCompany(int company) {
        host->exec(QStringLiteral("begin ZELTA.PKG_ZELTA.SET_EMPRESA(%1); end;")
                       .arg(company)
                       .toUtf8()
                       .constData());
    }
    // Boxes of load list 1001 of untraced lots slaughtered on `count` different days: one line
    // each, so that the report runs to several pages.
    void addBoxesOnTheirOwnDays(int count) {
        for (int i = 0; i < count; ++i) {
            const int id = 1000 + i;
            const QString slaughter = QDate(2022, 1, 1).addDays(i).toString("dd/MM/yyyy");
            host->exec(
                QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                               "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES "
                               "(%1, 601, 11, 20)")
                    .arg(id)
                    .toUtf8()
                    .constData());
            host->exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, "
                    "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, ID_PARAMETRO_LOTE, ID_RASTREIO_ORIGEM, "
                    "ID_RECEPCAO_ORIGEM, CODIGO_SIF, DATA_ABATE, DATA_PRODUCAO, DATA_VALIDADE, "
                    "DATA_IMPRESSA, DATA_ETIQUETA, TARA_TOTAL, CERTIFICADO_SANITARIO) VALUES (%1, "
                    "%1, 401, 1, 1, NULL, 704, 2437, TO_DATE('%2', 'DD/MM/YYYY'), "
                    "TO_DATE('11/02/2023', 'DD/MM/YYYY'), TO_DATE('11/02/2023', 'DD/MM/YYYY'), "
                    "TO_DATE('11/02/2023', 'DD/MM/YYYY'), TO_DATE('11/02/2023', 'DD/MM/YYYY'), "
                    "0.8, 'CSI 000123/2023')")
                    .arg(id)
                    .arg(slaughter)
                    .toUtf8()
                    .constData());
        }
    }
    double selectedCompany() {
        return form->Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asFloat();
    }

    SearchingForm *form = nullptr;
};

TEST_F(R206FormTest, ShowFillsTheCompanyListAndPreselectsTheWorkingCompanyAndToday) {
    setWorkingCompany(1);
    form->show();
    ASSERT_EQ(form->DBLookupComboBox1->count(), 2) << "TESTE may work with 1 and 150";
    // Ordered by the plain company name: Exportadora (150, too long for '09') before Frigorífico.
    EXPECT_EQ(form->DBLookupComboBox1->itemText(0),
              QStringLiteral("(###) Exportadora São Gonçalo Ltda"));
    EXPECT_EQ(form->DBLookupComboBox1->currentText(),
              QStringLiteral("( 01) Frigorífico Araguaia Ltda"));
    EXPECT_EQ(selectedCompany(), 1);
    EXPECT_EQ(form->ZovoviDateTimeEdit1->date(), QDate::currentDate());
    EXPECT_TRUE(form->rbOpcaoSIF->isChecked());
    EXPECT_EQ(form->lbRomaneio->text(), QStringLiteral("< Todos >"));
    EXPECT_FALSE(form->B_Exportar->isVisibleTo(form));
    EXPECT_FALSE(form->B_Envia->isVisibleTo(form));

    // Picking the other company moves the company query to it.
    form->DBLookupComboBox1->setCurrentIndex(0);
    emit form->DBLookupComboBox1->activated(0);
    EXPECT_EQ(selectedCompany(), 150);
}

TEST_F(R206FormTest, WorkingCompanyNotInTheListShowsNothingAndTheFirstCompanyIsUsed) {
    setWorkingCompany(7); // no permission for TESTE
    form->show();
    EXPECT_EQ(form->DBLookupComboBox1->currentIndex(), -1);
    EXPECT_TRUE(form->DBLookupComboBox1->currentText().isEmpty());
    EXPECT_EQ(selectedCompany(), 150) << "the first company in name order";
    form->ZovoviDateTimeEdit1->setDate(QDate(2023, 3, 9));
    form->b_romaneio->click();
    ASSERT_EQ(form->statements.size(), 1);
    EXPECT_TRUE(form->statements[0].endsWith(
        QStringLiteral("r.data_saida = '09/03/2023'  and r.codigo_empresa = 150")));
}

TEST_F(R206FormTest, F3WithAnyShiftStateOpensTheSearch) {
    setWorkingCompany(1);
    form->show();
    form->activateWindow();
    form->edRomaneio->setFocus();
    const Qt::KeyboardModifiers states[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                            Qt::AltModifier};
    for (Qt::KeyboardModifiers state : states) {
        form->statements.clear();
        QTest::keyClick(form->edRomaneio, Qt::Key_F3, state);
        EXPECT_EQ(form->statements.size(), 1) << int(state);
    }
    form->statements.clear();
    QTest::keyClick(form->edRomaneio, Qt::Key_F4);
    EXPECT_TRUE(form->statements.isEmpty());
}

TEST_F(R206FormTest, SearchResultFillsTheLoadListAndShowsItsRegionCancelChangesNothing) {
    setWorkingCompany(1);
    form->show();
    form->answer = QVariant(); // cancelled
    form->b_romaneio->click();
    EXPECT_EQ(form->edRomaneio->value(), 0);
    EXPECT_EQ(form->lbRomaneio->text(), QStringLiteral("< Todos >"));

    form->answer = 1001.0;
    form->b_romaneio->click();
    EXPECT_EQ(form->edRomaneio->value(), 1001);
    EXPECT_EQ(form->lbRomaneio->text(), QStringLiteral("Oriente Médio"));
}

TEST_F(R206FormTest, RegionOnLeavingTheLoadListField) {
    setWorkingCompany(1);
    form->show();
    struct Case {
        const char *name;
        double loadList;
        QString region;
    } cases[] = {
        {"known load list", 1005, QStringLiteral("Ásia - China")}, // region regardless of company
        {"0 keeps what was shown", 0, QStringLiteral("Ásia - China")},
        {"unknown load list empties it", 4242, QString()},
    };
    for (const Case &c : cases) {
        form->edRomaneio->setValue(c.loadList);
        form->edRomaneioExit(form->edRomaneio);
        EXPECT_EQ(form->lbRomaneio->text(), c.region) << c.name;
    }
}

TEST_F(R206FormTest, PrintWithoutRowsShowsTheNoDataMessageAndNoReport) {
    setWorkingCompany(1);
    form->show();
    form->edRomaneio->setValue(1004); // company 7's load list
    QString shown;
    ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        box->buttons().first()->click();
    });
    form->B_Visualiza->click();
    EXPECT_EQ(shown, QStringLiteral("Não há dados para a Impressão do Relatório! "));
    EXPECT_TRUE(F_Preview.isNull());
}

TEST_F(R206FormTest, PreviewShowsTheChosenLayoutAndIsReleasedWhenClosed) {
    setWorkingCompany(1);
    form->show();
    form->edRomaneio->setValue(1001);
    form->rbOpcaoConferencia->setChecked(true);
    bool previewed = false;
    QWidget *owner = nullptr;
    ztest::whenModal<TF_Preview>([&](TF_Preview *preview) {
        previewed = true;
        owner = preview->parentWidget();
        preview->close();
    });
    form->B_Visualiza->click();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(owner, static_cast<QWidget *>(form)) << "the form owns its preview";
    EXPECT_EQ(form->Relatorio(), &form->rb_conferencia());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_Preview.isNull()) << "released after it closed";
}

TEST_F(R206FormTest, PrintButtonGoesToThePrinterWithoutAPreview) {
    setWorkingCompany(1);
    form->show();
    form->edRomaneio->setValue(1001);
    bool dialogShown = false;
    bool previewAlive = true;
    ztest::whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        dialogShown = true;
        previewAlive = !F_Preview.isNull();
        dialog->reject(); // nothing reaches a printer in a test
    });
    form->B_Imprime->click();
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(previewAlive);
    EXPECT_EQ(form->Relatorio(), &form->RB_Relatorio());
    EXPECT_EQ(form->Relatorio()->deviceType(), zreport::DeviceType::Printer);
    EXPECT_TRUE(form->Relatorio()->settings().output.allowFileOutput);
}

TEST_F(R206FormTest, ModalShowAsTheExportShowsItFillsTheFormToo) {
    setWorkingCompany(1);
    int companies = -1;
    QString date;
    QString shown;
    ztest::whenModal<QWidget>([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown = box->text();
            box->buttons().first()->click();
            return;
        }
        auto *f = dynamic_cast<SearchingForm *>(modal);
        ASSERT_NE(f, nullptr);
        companies = f->DBLookupComboBox1->count();
        date = f->ZovoviDateTimeEdit1->dateText();
        f->setModalResult(zui::mrOk);
    });
    form->ShowReportForm(true); // frees the form
    form = nullptr;
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_EQ(companies, 2);
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

// The preview is a window of its own: its page box takes Enter (either key) even though the
// form that opened it previews the keys of everything it parents, and the form's focus stays.
TEST_F(R206FormTest, EnterInThePreviewGoesToThePageTypedAndLeavesTheFormAlone) {
    setWorkingCompany(1);
    addBoxesOnTheirOwnDays(150);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->edRomaneio->setValue(1001);
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                  {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &enter : enters) {
        SCOPED_TRACE(enter.name);
        int pageShown = 0;
        int pages = 0;
        QWidget *formFocusBefore = nullptr; // where the form's focus was when the preview opened
        QWidget *formFocusAfter = nullptr;
        ztest::whenModal<TF_Preview>([&](TF_Preview *preview) {
            QApplication::setActiveWindow(preview);
            if (QTest::qWaitForWindowActive(preview)) {
                zreport::Viewer *viewer = preview->ppViewer1;
                (void)QTest::qWaitFor([viewer] { return viewer->pageCount() >= 4; }, 20000);
                pages = viewer->pageCount();
                formFocusBefore = form->focusWidget();
                preview->NumEdit1->setFocus();
                preview->NumEdit1->selectAll();
                QTest::keyClicks(preview->NumEdit1, "4");
                QTest::keyClick(preview->NumEdit1, enter.key, enter.modifiers);
                pageShown = viewer->absolutePageNo();
                formFocusAfter = form->focusWidget();
            }
            preview->close();
        });
        form->B_Visualiza->click();
        ASSERT_GE(pages, 4) << "the report must run past the page typed";
        EXPECT_EQ(pageShown, 4);
        EXPECT_EQ(formFocusAfter, formFocusBefore) << "the form behind saw the Enter";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An impossible or partial date is refused where it was typed: the message names it, the
// focus and the text stay, and a command that took the focus away stops without a word more.
TEST_F(R206FormTest, ImpossibleOrPartialDateKeepsTheFocusAndStopsTheCommand) {
    setWorkingCompany(1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->edRomaneio->setValue(1001);
    const struct {
        const char *name;
        zelta::DateMaskEdit *field;
        const char *digits;
        QString text;
    } cases[] = {
        {"Data Saída", form->ZovoviDateTimeEdit1, "31022024", QStringLiteral("31/02/2024")},
        {"Emitido em", form->EdtDataEmissao, "0903", QStringLiteral("09/03/")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.field->setFocus();
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_Delete);
        c.field->setCursorPosition(0);
        QTest::keyClicks(c.field, QString::fromLatin1(c.digits));
        ASSERT_EQ(c.field->dateText(), c.text);

        QStringList shown;
        auto answer = [&](QMessageBox *box) {
            shown << box->text();
            box->buttons().first()->click();
        };
        ztest::whenModal<QMessageBox>(answer);
        QTest::keyClick(c.field, Qt::Key_Tab);
        EXPECT_EQ(shown, QStringList{QStringLiteral("'%1' não é uma data válida.").arg(c.text)});
        EXPECT_EQ(form->focusWidget(), c.field);
        EXPECT_EQ(c.field->dateText(), c.text);
        // Back from the box, as a window manager gives the form back its activation.
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ASSERT_TRUE(c.field->hasFocus());

        // The preview button takes the focus first: the same message, and nothing else opens.
        shown.clear();
        ztest::whenModal<QMessageBox>(answer);
        // Closes a preview that must not open, so that a fault cannot hang the test.
        bool previewOpened = false;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *wrong = qobject_cast<TF_Preview *>(QApplication::activeModalWidget())) {
                previewOpened = true;
                wrong->close();
            }
        });
        guard.start(50);
        form->B_Visualiza->click();
        guard.stop();
        EXPECT_FALSE(previewOpened);
        EXPECT_EQ(shown, QStringList{QStringLiteral("'%1' não é uma data válida.").arg(c.text)});
        EXPECT_TRUE(F_Preview.isNull());
        EXPECT_EQ(form->focusWidget(), c.field);
        EXPECT_EQ(c.field->dateText(), c.text);
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));

        c.field->setDate(QDate(2024, 2, 29)); // a real date leaves quietly
        QTest::keyClick(c.field, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), c.field);
    }
}

// A single border the user cannot size, with the system menu only: equal minimum and maximum
// sizes (what window managers read), no minimise or maximise buttons.
TEST_F(R206FormTest, FixedBorderWithTheSystemMenuOnly) {
    form->show();
    EXPECT_EQ(form->size(), QSize(490, 236));
    EXPECT_EQ(form->minimumSize(), form->size());
    EXPECT_EQ(form->maximumSize(), form->size());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "else Qt adds its default buttons";
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}
