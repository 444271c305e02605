// Binding the library to a host's connection: the session rows become the parameter list,
// LANGUAGE picks the language of every linked form, a second binding finds nothing, the
// host's connection is never closed, errors of library windows reach the error dialog, and a
// modal report runs its clock check on the host's connection.
#include "errors/TF_Erro.h"
#include "frame/TDataModule_Library.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "support/HostDbFile.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"
#include "support/ScratchSettings.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

class DBSyncTest : public testing::Test {
protected:
    QTemporaryDir settingsDir;
    // Optional, so that SetUp decides when the database is made and TearDown can drop it at a
    // fixed point, after the library is unloaded.
    std::optional<ztest::HostDbFile> host;

    void SetUp() override {
        // The settings are redirected before load, so the library starts with the scratch folder's
        // settings in place.
        ztest::useScratchSettings(settingsDir);
        host.emplace();
        r206::load();
        // A failed load is read from loadError. The assertion here in SetUp keeps the test's body
        // from running on a library that is only partly there.
        ASSERT_TRUE(r206::loadError().isEmpty()) << r206::loadError().toStdString();
    }
    void TearDown() override {
        // The library goes first: its Database1 may still hold the host's handle, which has to
        // outlive it.
        r206::unload();
        host.reset();
    }

    void writeRows(const QList<hostdb::SessionParameter> &rows) {
        hostdb::writeSessionRows(host->handle(), rows);
    }
    // Valid only while the data module exists, that is between load and LibExit or unload.
    zdb::Database &database1() { return *DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }
};

TEST_F(DBSyncTest, SessionRowsBecomeTheParameterListAndAreConsumed) {
    // Inserted directly, with a name that lacks the *BDE* mark, so the binding must leave this row
    // in the table while it consumes the others.
    host->exec("insert into zelta.zelta_session (name, c_value, n_value) values "
               "('OUTRA', 'fica', 9)");
    writeRows({{"USER NAME", "DEMO"}, {"LANGUAGE", "2"}, {"DEFAULT COMPANY", "3"}});
    r206::DBSync(0, host->handle(), 0);
    // Each row becomes one NAME=value entry, in the order the rows were written.
    EXPECT_EQ(database1().params(),
              (QStringList{"USER NAME=DEMO", "LANGUAGE=2", "DEFAULT COMPANY=3"}));
    EXPECT_EQ(database1().handle(), host->handle());
    EXPECT_TRUE(database1().isAttached());
    EXPECT_EQ(host->rows("select name from zelta.zelta_session"), QStringList{"OUTRA"});
    EXPECT_TRUE(zui::Application::instance()->hasOnException());
}

TEST_F(DBSyncTest, LanguageParameterPicksTheLanguageOfEveryLinkedForm) {
    // A form linked to the dispatcher, as every translated form of the library is.
    zui::Form form(zui::Application::instance()->window(), QStringLiteral("F_Teste"), {});
    // The order of the languages fixes their numbers: 1 is Portuguese, 2 Spanish, 3 English. The
    // three titles added below follow the same order, so LANGUAGE=2 gives "Reporte".
    auto *lang = new zi18n::Translator(&form, QStringLiteral("siLang_F_Teste"),
                                       {"Portuguese", "Spanish", "English"});
    lang->addText({}, "windowTitle", {"Relatorio", "Reporte", "Report"});
    // The dispatcher is found by its dotted name, so the data module must already be loaded; a
    // false result would mean the form is not linked and its title would never follow.
    ASSERT_TRUE(lang->setDispatcherName("DataModule_Library.siLangDispatcher_Main"));

    struct Case {
        const char *name;
        // Tells two cases apart: nullopt writes no LANGUAGE row at all, while an empty QString
        // writes a row without a value. Both end in language 1.
        std::optional<QString> value; // none: no LANGUAGE row
        int language;
        const char *title;
    } cases[] = {
        {"Spanish", QStringLiteral("2"), 2, "Reporte"},
        {"English", QStringLiteral("3"), 3, "Report"},
        {"not a number", QStringLiteral("x"), 1, "Relatorio"},
        {"empty", QString(), 1, "Relatorio"},
        {"missing", std::nullopt, 1, "Relatorio"},
        {"out of range, passed on unchecked", QStringLiteral("7"), 7, "Relatorio"},
    };
    for (const Case &c : cases) {
        QList<hostdb::SessionParameter> rows{{"USER NAME", "DEMO"}};
        if (c.value) {
            rows.append({"LANGUAGE", *c.value});
        }
        // Written anew for each case, since DBSync consumes the rows. The form is the same
        // throughout, so a case starts with the title the one before it left.
        writeRows(rows);
        r206::DBSync(0, host->handle(), 0);
        EXPECT_EQ(language(), c.language) << c.name;
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title)) << c.name;
    }
}

TEST_F(DBSyncTest, SecondCallClosesDatasetsFindsNoRowsAndNeverClosesTheHostsConnection) {
    writeRows({{"LANGUAGE", "2"}});
    r206::DBSync(0, host->handle(), 0);
    ASSERT_EQ(language(), 2);

    zdb::Query open;
    // The query reaches the library's connection by this alias, not by a pointer to Database1, so
    // it counts among the datasets a new binding has to close.
    open.setAliasName(QStringLiteral("Data_Base"));
    open.sql().add(QStringLiteral("select 1 X from dual"));
    open.open();
    ASSERT_TRUE(open.active());

    // No rows are left this time, so the parameters are emptied rather than kept, and the language
    // falls from 2 back to 1.
    r206::DBSync(0, host->handle(), 0);
    EXPECT_FALSE(open.active()) << "every dataset of the connection is closed first";
    EXPECT_TRUE(database1().params().isEmpty()) << "the first call consumed the rows";
    EXPECT_EQ(language(), 1);

    r206::LibExit();
    // Runs on the host's side after LibExit, so it would fail if either the second binding or
    // LibExit had closed the connection.
    EXPECT_EQ(host->rows("select 1 from dual"), QStringList{"1"})
        << "the host's connection is still open";
}

TEST_F(DBSyncTest, ANullClosedOrForeignHandleIsRefusedBeforeAnythingChanges) {
    int notAConnection = 0;
    char err[256] = {};
    const QByteArray params = "DATABASE=" + host->path().toUtf8();
    zdb_connection *closed = zdb_connect("SQLITE", params.constData(), err, sizeof err);
    ASSERT_NE(closed, nullptr) << err;
    zdb_disconnect(closed);
    // In turn: no handle, the address of a connection that has already ended, and the address of a
    // plain int.
    for (zdb_connection *bad : {static_cast<zdb_connection *>(nullptr), closed,
                                reinterpret_cast<zdb_connection *>(&notAConnection)}) {
        EXPECT_THROW(r206::DBSync(0, bad, 0), r206::BadHandle);
        // The error dialog is not installed: an unattended host would wait on it forever.
        EXPECT_FALSE(zui::Application::instance()->hasOnException());
        // Still null because SetUp only loads the library: nothing was bound before, and a refused
        // handle must not be stored.
        EXPECT_EQ(database1().handle(), nullptr);
    }
}

TEST_F(DBSyncTest, ErrorsOfLibraryWindowsReachTheErrorDialogAndTheWindowStaysOpen) {
    r206::DBSync(0, host->handle(), 0);
    zui::Form window(zui::Application::instance()->window(), QStringLiteral("F_Janela"), {});
    window.show();
    QString technical;
    // Prepared before the failing query, as the dialog is modal. The technical text is copied
    // while it is open, and setting a modal result closes it so that dispatch can return.
    ztest::whenModal<TF_Erro>([&](TF_Erro *erro) {
        technical = erro->sMensagemTecnica;
        erro->setModalResult(zui::mrOk);
    });
    // Runs the query as if from an event of the window, so the exception goes to the application's
    // handler instead of leaving the test.
    zui::dispatch(&window, [] {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().add(QStringLiteral("select * from zelta.tabela_inexistente"));
        q.open();
    });
    // The database's own error code stays in the technical text, while the memo shows the user a
    // plain Portuguese message for the same failure.
    EXPECT_TRUE(technical.contains(QStringLiteral("ORA-00942"))) << technical.toStdString();
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              QStringLiteral("Tabela ou visão não encontrada, ou sem permissão de acesso. "
                             "Informe o suporte técnico."));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DBSyncTest, ModalReportChecksTheClockOnTheHostsConnectionAndIsFreed) {
    r206::DBSync(0, host->handle(), 0);
    bool shown = false;
    ztest::whenModal<TF_RRelatorioEmbarqueRastreabilidade_v2>(
        [&](TF_RRelatorioEmbarqueRastreabilidade_v2 *form) {
            shown = true;
            form->setModalResult(zui::mrOk);
        });
    // True asks for a modal report, so the call returns only after the callback above has closed
    // the form; the global can then be checked at once.
    r206::Ex_F_RRelatorioEmbarqueRastreabilidade_v2(0, true);
    EXPECT_TRUE(shown) << "server and local clock are the same clock here";
    EXPECT_TRUE(F_RRelatorioEmbarqueRastreabilidade_v2.isNull()) << "freed when it closed";
}

} // namespace
