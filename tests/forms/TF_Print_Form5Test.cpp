// The report-parameter form: the click guard around the derived form's report handler, the
// preview it opens, and its translator following the language dispatcher.
#include "forms/TF_Print_Form5.h"

#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDlgTexts.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A report form as R206 writes one: both buttons bound to its B_ImprimeClick, which calls the
// base handler first and tells print from preview by Sender.
class ReportForm : public TF_Print_Form5 {
public:
    explicit ReportForm(QWidget *owner)
        : TF_Print_Form5(owner, QStringLiteral("F_ReportForm")) {
        setWindowTitle(QStringLiteral("R999 - Relatório de Teste"));
        edCodigo = new zelta::TNumEdit(this);
        edCodigo->setObjectName(QStringLiteral("edCodigo"));
        edCodigo->setGeometry(10, 50, 80, 21);
        edOutro = new QLineEdit(this);
        edOutro->setGeometry(10, 80, 80, 21);
        B_Visualiza->setOnClick(this, &ReportForm::B_ImprimeClick);
        QObject::connect(edCodigo, &zelta::TNumEdit::exited, this, [this] {
            zui::dispatch(edCodigo, [this] {
                log << QStringLiteral("exit");
                if (exitFails) {
                    throw std::runtime_error("Código inválido");
                }
            });
        });
    }

    void B_ImprimeClick(QObject *Sender) override {
        TF_Print_Form5::B_ImprimeClick(Sender);
        log << (Sender == B_Imprime ? QStringLiteral("print") : QStringLiteral("preview"));
        if (whileRunning) {
            const auto steps = std::exchange(whileRunning, {});
            steps();
        }
        if (handlerFails) {
            throw std::runtime_error("ORA-01403: no data found");
        }
    }

    zelta::TNumEdit *edCodigo;
    QLineEdit *edOutro;
    QStringList log;
    std::function<void()> whileRunning; // runs inside the next handler call, once
    bool exitFails = false;
    bool handlerFails = false;
};

class PrintFormTest : public testing::Test {
protected:
    PrintFormTest() {
        app.setOnException([this](QObject *, const std::exception &error) {
            errors << QString::fromUtf8(error.what());
        });
    }

    // The form shown and active, the field with the exit handler holding the focus.
    ReportForm *showForm() {
        form = zui::create<ReportForm>(app.window());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->edCodigo->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(form->edCodigo->hasFocus());
        return form;
    }

    ~PrintFormTest() override { delete form; }

    zui::Application app;
    ReportForm *form = nullptr;
    QStringList errors;
};

// Runs `steps` in an event loop nested in the caller, as a modal preview or a print dialog
// does, and returns when they are done.
void inNestedLoop(const std::function<void()> &steps) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        steps();
        loop.quit();
    });
    loop.exec();
}

} // namespace

TEST_F(PrintFormTest, ExitHandlerRunsBeforeTheReportHandler) {
    showForm();
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"exit", "preview"}));
    EXPECT_EQ(form->focusWidget(), nullptr);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormTest, SecondClickFromANestedLoopIsDroppedSilently) {
    showForm();
    QSignalSpy imprimeClicks(form->B_Imprime, &QAbstractButton::clicked);
    QSignalSpy visualizaClicks(form->B_Visualiza, &QAbstractButton::clicked);
    form->whileRunning = [&] {
        // Clicks that reach the buttons while the first handler waits in a modal loop; the
        // loop runs until both have been delivered.
        inNestedLoop([&] {
            QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
            QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
            QElapsedTimer clock;
            clock.start();
            while ((imprimeClicks.count() < 1 || visualizaClicks.count() < 1) &&
                   clock.elapsed() < 5000) {
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        });
        // The spies hear a click after its handler, so the first click is not counted yet.
        EXPECT_EQ(imprimeClicks.count(), 1);
        EXPECT_EQ(visualizaClicks.count(), 1);
    };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"exit", "preview"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Once the first click is over the next one runs.
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(form->log, QStringList({"exit", "preview", "print"}));
}

TEST_F(PrintFormTest, ExitHandlerThatRaisesEndsTheClick) {
    showForm();
    form->exitFails = true;
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"exit"}));
    EXPECT_EQ(errors, QStringList({"Código inválido"}));

    // The guard was not left set: with the field valid the same button works.
    form->exitFails = false;
    form->edOutro->setFocus();
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form->log.last(), QStringLiteral("print"));
}

TEST_F(PrintFormTest, HandlerErrorReachesTheApplicationAndFreesTheGuard) {
    showForm();
    form->handlerFails = true;
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList({"ORA-01403: no data found"}));
    form->handlerFails = false;
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"exit", "print", "preview"}));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(PrintFormTest, WithoutADerivedBindingAClickOnlyTakesTheFocus) {
    auto *bare = zui::create<TF_Print_Form5>(app.window());
    auto *edit = new QLineEdit(bare);
    edit->setGeometry(10, 50, 80, 21);
    int finished = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++finished; });
    bare->show();
    bare->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bare));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("7")); // a line edit finishes only what was edited
    QTest::mouseClick(bare->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bare->focusWidget(), nullptr);
    EXPECT_TRUE(bare->isVisible());
    EXPECT_TRUE(errors.isEmpty());
    delete bare;
}

TEST_F(PrintFormTest, EscDoesNotCloseAReportForm) {
    showForm();
    QTest::keyClick(form->edCodigo, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintFormTest, PreviewShowsTheReportAndReleasesTheWindow) {
    zreport::MemoryTable table({{"N", zreport::FieldType::Integer}});
    table.appendRow({1});
    zreport::Report report;
    report.pipeline().setDataSource(&table);
    report.detail().setHeight(8);
    report.detail().addDBText("n", "N", {0, 0, 20, 5}, zreport::FontSpec());
    report.setDeviceType(zreport::DeviceType::Screen);

    showForm();
    QPointer<TF_Preview> seen;
    QWidget *owner = nullptr;
    ztest::whenModal<TF_Preview>([&](TF_Preview *preview) {
        seen = preview;
        owner = preview->parentWidget();
        preview->close();
    });
    form->Preview(form, &report);
    ASSERT_FALSE(seen.isNull()); // it was shown, modally, and it is still to be freed
    EXPECT_EQ(owner, app.window()) << "the application owns the window Preview opens";
    EXPECT_EQ(F_Preview.data(), seen.data());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
}

namespace {

struct Translated {
    int language;
    const char *component; // empty: the form
    const char *property;
    const char16_t *expected;
};

} // namespace

TEST_F(PrintFormTest, LanguageSwitchRetranslatesAnOpenForm) {
    zi18n::LangDispatcher dispatcher(nullptr, QStringLiteral("siLangDispatcher_Main"),
                                     {"Portuguese", "Spanish", "English"});
    dispatcher.setLinkName(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));
    auto *bare = zui::create<TF_Print_Form5>(app.window());
    showForm(); // its caption is its own; the base table must leave it
    bare->show();

    const Translated cases[] = {
        {2, "", "windowTitle", u"Reporte"},
        {2, "B_Visualiza", "text", u"&Ver"},
        {2, "B_Sair", "toolTip", u"Cierre la ventana"},
        {2, "B_Exportar", "text", u"E&xportar"},
        {3, "", "windowTitle", u"Report"},
        {3, "B_Imprime", "text", u"&Print"},
        {3, "B_Sair", "text", u"E&xit"},
        {3, "B_Envia", "toolTip", u"Send E-mail"},
        {1, "B_Visualiza", "toolTip", u"Exibir o relatório em vídeo"},
        {1, "B_Sair", "text", u"&Sair"},
    };
    for (const Translated &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        QObject *target =
            *c.component ? bare->findChild<QObject *>(QLatin1String(c.component)) : bare;
        ASSERT_NE(target, nullptr) << c.component;
        EXPECT_EQ(target->property(c.property).toString(), QString::fromUtf16(c.expected))
            << c.language << " " << c.component << "." << c.property;
    }

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("R999 - Relatório de Teste"));
    EXPECT_EQ(form->B_Visualiza->text(), QStringLiteral("&Ver"));
    EXPECT_EQ(zui::MessageDlgTexts::current().yes, QStringLiteral("&Sí"));
    EXPECT_EQ(zui::MessageDlgTexts::current().warning, QStringLiteral("Advertencia"));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(zui::MessageDlgTexts::current().yes, QStringLiteral("&Yes"));
    delete bare;
}
