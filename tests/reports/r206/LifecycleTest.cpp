// The library's life: what load creates and in which order, what LibExit frees and in which
// order, without a database; report forms shown modal and modeless, and the clock check, on a
// host database (the form fills its company list when it shows).
#include "errors/TF_Erro.h"
#include "frame/SharedRoutines.h"
#include "frame/TDataModule_Library.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/grid/GridPack.h"
#include "platform/ui/Application.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "support/HostDbFile.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"
#include "support/ScratchSettings.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class Lifecycle : public testing::Test {
protected:
    QTemporaryDir dir;
    // Both SetUp and load change the process-wide date format. As a member, the guard is built
    // before SetUp and destroyed after TearDown, so it spans both changes.
    zelta::FormatSettingsGuard formats;

    void SetUp() override {
        // No installation settings of this machine: the connection would log in nowhere.
        ztest::useScratchSettings(dir);
        // Deliberately different from the library's format: finding dd/mm/yyyy after load then
        // proves that load set it, not that it was there already.
        zelta::FormatSettings::current().shortDateFormat = QStringLiteral("yyyy-mm-dd");
        r206::load();
        ASSERT_TRUE(r206::loadError().isEmpty()) << r206::loadError().toStdString();
    }
    void TearDown() override {
        // Unloading comes first, because a bound library and any report still open use the host's
        // connection. In tests that never call bindDatabase the host is empty and the reset does
        // nothing.
        r206::unload();
        host.reset();
    }

    // Binds the library to a new host database, as a host does before it opens the report.
    void bindDatabase() {
        // Kept out of SetUp so that the tests of load and LibExit run with no database at all.
        host.emplace();
        r206::DBSync(0, host->handle(), 0);
    }

    std::optional<ztest::HostDbFile> host;
};

TEST_F(Lifecycle, LoadCreatesTheDialogsThenTheDataModuleHiddenAndOwned) {
    zui::Application *app = zui::Application::instance();
    ASSERT_NE(app, nullptr);
    QStringList forms;
    // Qt lists children in the order they were added, so the names collected here are also the
    // order of creation. Children that are not widgets are skipped.
    for (QObject *child : app->window()->children()) {
        if (child->isWidgetType()) {
            forms << child->objectName();
        }
    }
    EXPECT_EQ(forms, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                  "F_PesquisaGlobal5Report", "F_Erro"}));
    for (QWidget *form :
         std::initializer_list<QWidget *>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                          F_PesquisaGlobal5Report, F_Erro}) {
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
    }
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(F_Erro->windowTitle(), QStringLiteral("Mensagem"));

    ASSERT_NE(DataModule_Library, nullptr);
    // The data module is no widget and belongs to the application object itself, not to its
    // window, so it cannot appear in the list of forms above.
    EXPECT_EQ(DataModule_Library->parent(), app);
    EXPECT_FALSE(DataModule_Library->Database1->connected()) << "no database access at load";
    // A handler installed this early would open the error dialog for a host that has not yet bound
    // a connection.
    EXPECT_FALSE(app->hasOnException()) << "the default handler until DBSync";
    EXPECT_TRUE(zgrid::GridPack::isInitialized());
    EXPECT_EQ(zelta::FormatSettings::current().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(vFormularioCriado);
}

TEST_F(Lifecycle, LibExitFreesInCreationOrderWithoutTouchingTheDatabase) {
    QStringList freed;
    // The globals are read before LibExit runs, since it sets them to null.
    for (QObject *o :
         std::initializer_list<QObject *>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                          F_PesquisaGlobal5Report, F_Erro, DataModule_Library}) {
        // The name is copied into the slot, so recording it asks nothing of an object that is
        // being destroyed.
        const QString name = o->objectName();
        QObject::connect(o, &QObject::destroyed, [&freed, name] { freed << name; });
    }
    // The connection's designed driver has no server here: any database access would throw.
    EXPECT_NO_THROW(r206::LibExit());
    // The same order as creation, not the reverse: the dialogs go one by one and the data module
    // last.
    EXPECT_EQ(freed, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                  "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}));
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(zgrid::GridPack::isInitialized());

    try {
        // The null handle would be refused on its own account too. Expecting LibExit in the
        // message shows that the check for an ended library comes before the check of the handle.
        r206::DBSync(0, nullptr, 0);
        FAIL() << "DBSync after LibExit";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("LibExit"), std::string::npos) << e.what();
    }
}

TEST_F(Lifecycle, ModelessReportsLiveBesideEachOtherUntilClosedOrUnloaded) {
    bindDatabase();
    r206::Ex_F_RRelatorioEmbarqueRastreabilidade_v2(0, false);
    // Copied now because the next call points the global at the second form. A QPointer turns null
    // when its form is freed, which the checks below depend on.
    QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> first =
        F_RRelatorioEmbarqueRastreabilidade_v2;
    r206::Ex_F_RRelatorioEmbarqueRastreabilidade_v2(0, false);
    QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> second =
        F_RRelatorioEmbarqueRastreabilidade_v2;
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second) << "the global refers to the second form";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(),
              QStringLiteral("R206 - Relatório de Embarque Rastreabilidade"));

    first->close();
    // Closing only schedules the form's deletion. No event loop runs in this test, so the deferred
    // deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed modeless report is freed";

    r206::LibExit();
    EXPECT_FALSE(second.isNull()) << "LibExit does not free modeless report forms";
    // Any text will do: it gives unload something to clear, so the check for an empty name below
    // means something.
    vNomeFormularioAtivo = QStringLiteral("F_Qualquer");
    // TearDown calls unload once more after this, so a second call has to be harmless.
    r206::unload();
    EXPECT_TRUE(second.isNull()) << "the application object frees it at unload";
    EXPECT_TRUE(vNomeFormularioAtivo.isEmpty());
}

// The report form with both clocks chosen by the test.
class ClockedForm : public TF_RRelatorioEmbarqueRastreabilidade_v2 {
public:
    ClockedForm(zelta::DateTime server, zelta::DateTime local)
        : TF_RRelatorioEmbarqueRastreabilidade_v2(zui::Application::instance()->window())
        , server_(server)
        , local_(local) {}

protected:
    zelta::DateTime serverClock() override { return server_; }
    zelta::DateTime localClock() override { return local_; }

private:
    zelta::DateTime server_;
    zelta::DateTime local_;
};

TEST_F(Lifecycle, ModalShowChecksTheServerClockAndFreesTheFormEitherWay) {
    bindDatabase();
    const zelta::DateTime local = 45000.5;          // 15/03/2023 12:00
    // In days, 0.125 is three hours. It and 45000.5 are exact in binary, so their sum and
    // difference are too, and the boundary cases are not blurred by rounding.
    const zelta::DateTime threeHours = 0.125;       // exactly: both comparisons are strict
    // A day has 1440 minutes, so 181 of them are about 0.1257, just past the limit of 0.125.
    const zelta::DateTime overThree = 181.0 / 1440; // three hours and one minute
    struct Case {
        const char *name;
        zelta::DateTime server;
        bool shown;
    } cases[] = {
        {"same time", local, true},
        {"server exactly 0.125 ahead", local + threeHours, true},
        {"server exactly 0.125 behind", local - threeHours, true},
        {"server 3h01 ahead", local + overThree, false},
        {"server 3h01 behind", local - overThree, false},
    };
    for (const Case &c : cases) {
        bool formShown = false;
        QString warning;
        // Asks for any modal widget, because a case may bring up either the warning or the report.
        // Whichever it is has to be closed here, or ShowReportForm would not return.
        ztest::whenModal<QWidget>([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                warning = box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                EXPECT_EQ(box->buttons().size(), 1);
                box->buttons().first()->click();
            } else if (auto *form =
                           qobject_cast<TF_RRelatorioEmbarqueRastreabilidade_v2 *>(modal)) {
                formShown = true;
                form->setModalResult(zui::mrOk);
            }
        });
        // Allocated with new because ShowReportForm frees the form itself, shown or not. The
        // QPointer lets the last check see that without touching freed memory.
        QPointer<ClockedForm> form = new ClockedForm(c.server, local);
        form->ShowReportForm(true);
        EXPECT_EQ(formShown, c.shown) << c.name;
        // Exactly one of the two must happen: a report without a warning, or a warning without a
        // report.
        EXPECT_EQ(warning.isEmpty(), c.shown) << c.name;
        if (!c.shown) {
            EXPECT_EQ(warning, QStringLiteral(
                                   "Data/hora do servidor é muito diferente do computador local."))
                << c.name;
        }
        EXPECT_TRUE(form.isNull()) << c.name << ": freed before returning";
    }
}

TEST_F(Lifecycle, ModelessShowSkipsTheClockCheck) {
    bindDatabase();
    // The server is half a day ahead, four times the 0.125 that the modal case allows, so a clock
    // check here would refuse to show the form.
    QPointer<ClockedForm> form = new ClockedForm(45000.5 + 0.5, 45000.5);
    form->ShowReportForm(false);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // The warning is a modal box, so the absence of an active modal widget shows that none is
    // open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no warning";
    // A modeless form outlives ShowReportForm, so the test frees it here, while the library and
    // the database are still in place.
    delete form;
}

} // namespace
