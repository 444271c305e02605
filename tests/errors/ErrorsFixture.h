// The library loaded and bound to a host database, as a host leaves it after DBSync: F_Erro is
// the application's exception handler and Data_Base runs on the host's connection. Errors are
// raised from a library window through the dispatch point, as an event handler's would be.
#pragma once

#include "errors/TF_Erro.h"
#include "frame/TDataModule_Library.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "reports/r206/R206Library.h"
#include "support/HostDbFile.h"
#include "support/QtPrinters.h"
#include "support/ScratchSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ztest {

class ErrorsFixture : public testing::Test {
protected:
    // An accounting fault of the host: its text carries the marker the handler looks for.
    static constexpr const char *kRoutine = "ZELTA.PKG_ZELTA.SET_EMPRESA";
    static constexpr const char *kCtbError = "ORA-20100: CTB_ONLINE: lançamento sem conta contábil";

    QTemporaryDir settingsDir;
    std::optional<HostDbFile> host;
    std::unique_ptr<zui::Form> window;

    void SetUp() override {
        ztest::useScratchSettings(settingsDir);
        host.emplace();
        host->exec("insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, "
                   "sif) values (1, 'Frigorífico Modelo Ltda', 'Modelo', 2437)");
        r206::load();
        ASSERT_TRUE(r206::loadError().isEmpty()) << r206::loadError().toStdString();
        r206::DBSync(0, host->handle(), 0);
        host->exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(1); END;");
        window = std::make_unique<zui::Form>(zui::Application::instance()->window(),
                                             QStringLiteral("F_Janela"), QString());
        window->show();
    }
    void TearDown() override {
        window.reset();
        r206::unload();
        host.reset();
    }

    // An event handler of the window fails with this database error.
    void raise(const QString &text) {
        zui::dispatch(window.get(), [&] { throw zdb::DatabaseError(text); });
    }
    // An event handler of the window calls a host routine (which a fault may make fail).
    void callHostRoutine() {
        zui::dispatch(window.get(), [] { DataModule_Library->SetEmpresa(1); });
    }
    void inject(const char *routine, const QString &message) {
        host->exec("insert into zelta.falha_simulada (rotina, mensagem) values (:p1, :p2)",
                   {QString::fromLatin1(routine), message});
    }
    // An inconsistency the injected accounting fault of kRoutine leaves pending.
    void pendInconsistency(int sequence, const QString &date, const QString &chave,
                           const QString &especie, const QString &documento,
                           const QString &descricao) {
        host->exec("insert into zelta.falha_simulada_inconsistencia (rotina, sequencia, "
                   "codigo_empresa, data, chave, especie, documento, descricao_erro) values "
                   "(:p1, :p2, 1, to_date(:p3, 'DD/MM/YYYY'), :p4, :p5, :p6, :p7)",
                   {QString::fromLatin1(kRoutine), QString::number(sequence), date, chave, especie,
                    documento, descricao});
    }
    QStringList inconsistencyRows() {
        return host->rows("select chave from zelta_fis.inconsistencia_contabilizacao");
    }
};

} // namespace ztest
