// The plug-in's life: load, bind, open, release, as one table of steps.
#include "R206Library.h"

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
#include "platform/i18n/LangDispatcher.h"
#include "platform/ui/Application.h"
#include "reports/r206/R206Reports.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "services/ServiceDeclarations.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <cstdlib>
#include <stdexcept>

namespace r206 {

namespace {

// What load() made, so that unload() takes down exactly that.
struct LoadState {
    QApplication *ownQtApp = nullptr; // made by us: the host had no Qt application
    zui::Application *app = nullptr;
    int modulesStarted = 0; // entries of kModules whose initialisation ran
    QString error;
};

LoadState &state() {
    static LoadState s;
    return s;
}

// Modules with an initialisation and a finalisation section, in dependency order: the
// finalisations run in reverse at unload.
struct Module {
    void (*initialize)();
    void (*finalize)();
};

const Module kModules[] = {
    // Service registrations and the JSON field map, in their fixed unit order.
    {zservices::initializeServices, zservices::finalizeServices},
    {initializeSharedRoutines, finalizeSharedRoutines},
};

// Arguments of the Qt application we make; it keeps references to them for its whole life.
int qtArgc = 1;
char qtArg0[] = "libr206";
char *qtArgv[] = {qtArg0, nullptr};

void ensureQtApplication(LoadState &s) {
    QCoreApplication *existing = QCoreApplication::instance();
    if (existing != nullptr) {
        if (qobject_cast<QApplication *>(existing) == nullptr) {
            throw std::runtime_error("O programa hospedeiro criou uma aplicação Qt sem suporte a "
                                     "janelas; a biblioteca precisa de uma QApplication.");
        }
        return;
    }
    // Without a display Qt would end the whole host process; say what is missing instead.
    const bool haveDisplay = qEnvironmentVariableIsSet("DISPLAY") ||
                             qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                             qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!haveDisplay) {
        throw std::runtime_error("Não há tela gráfica disponível: defina DISPLAY ou "
                                 "QT_QPA_PLATFORM=offscreen.");
    }
    s.ownQtApp = new QApplication(qtArgc, qtArgv);
}

template <typename T>
void freeGlobal(T *&global) {
    T *object = global;
    global = nullptr;
    delete object;
}

// A modeless report opened while no event loop runs: a box raised by the window's first
// queries would wait for a user the host may not have and no loop would carry. The first such
// error closes the window and goes to the host alone; the window stays when none came.
void showWithoutEventLoop() {
    zui::Application *app = state().app;
    const zui::ExceptionHandler previous = app->onException();
    std::string failure;
    app->setOnException([&failure](QObject *, const std::exception &error) {
        if (failure.empty()) {
            failure = error.what();
        }
    });
    QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> form;
    try {
        form = zui::create<TF_RRelatorioEmbarqueRastreabilidade_v2>(app->window());
        F_RRelatorioEmbarqueRastreabilidade_v2 = form;
        form->ShowReportForm(false);
    } catch (const std::exception &error) {
        failure = error.what();
    }
    app->setOnException(previous);
    if (!failure.empty()) {
        delete form.data(); // no loop would carry a deferred delete

        throw ConnectionFailure(failure);
    }
}

void requireLoaded() {
    const LoadState &s = state();
    if (!s.error.isEmpty()) {
        throw std::runtime_error(s.error.toStdString());
    }
    if (s.app == nullptr || DataModule_Library == nullptr) {
        throw std::runtime_error("A biblioteca não está inicializada: LibExit já foi chamada.");
    }
}

} // namespace

void load() noexcept {
    LoadState &s = state();
    try {
        ensureQtApplication(s);
        s.app = new zui::Application;
        for (const Module &m : kModules) {
            m.initialize();
            ++s.modulesStarted;
        }
        LibInit();
    } catch (const std::exception &e) {
        s.error = QString::fromUtf8(e.what());
    } catch (...) {
        s.error = QStringLiteral("Erro desconhecido ao carregar a biblioteca.");
    }
}

void unload() noexcept {
    LoadState &s = state();
    while (s.modulesStarted > 0) {
        kModules[--s.modulesStarted].finalize();
    }
    delete s.app;
    s.app = nullptr;
    // What the application object freed: the globals must not point at it any longer.
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    if (zgrid::GridPack::isInitialized()) {
        zgrid::GridPack::finalize();
    }
    delete s.ownQtApp;
    s.ownQtApp = nullptr;
    s.error.clear();
}

const QString &loadError() {
    return state().error;
}

void LibInit() {
    zui::Application *app = state().app;
    zgrid::GridPack::initialize();
    QWidget *owner = app->window();
    F_PesquisaGlobal = new TF_PesquisaGlobal(owner);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(owner);
    F_Erro = new TF_Erro(owner);
    DataModule_Library = new TDataModule_Library(app);
    zelta::FormatSettings::current().shortDateFormat = shortDateFormat();
}

void DBSync(std::int32_t first, zdb_connection *handle, std::int32_t third) {
    (void)first;
    (void)third;
    requireLoaded();
    // Checked before anything changes, the error handler included.
    if (!zdb::Database::isOpenHandle(handle)) {
        throw BadHandle("DBSync: o handle de conexão informado é nulo, inválido ou já foi "
                        "encerrado.");
    }
    zui::Application *app = state().app;
    app->window();
    app->setOnException([](QObject *sender, const std::exception &error) {
        if (F_Erro != nullptr) {
            F_Erro->Translate(sender, error);
        } else {
            zui::Application::showException(error);
        }
    });

    zdb::Database *db = DataModule_Library->Database1;
    db->closeDatasets();
    db->close(); // an earlier host handle is only let go, never closed
    db->setHandle(handle);
    QString params;
    try {
        params = GetParametrosSessao();
    } catch (const std::exception &e) {
        throw ConnectionFailure(e.what());
    }
    // The parameter list can't change while a handle is attached.
    db->setHandle(nullptr);
    db->setParamsText(params);
    db->setHandle(handle);

    bool ok = false;
    const int language = db->paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

void Ex_F_RRelatorioEmbarqueRastreabilidade_v2(std::int32_t first, bool Modal) {
    (void)first;
    requireLoaded();
    // The host's connection, or before DBSync the library's own log-in, must answer before
    // a window shows; the server clock is what the form asks first.
    try {
        zdb::Database *db = DataModule_Library->Database1;
        if (!db->connected()) {
            try {
                db->open();
            } catch (const std::exception &e) {
                throw ConnectionFailure(
                    std::string("DBSync não foi chamada (ou não recebeu uma conexão), e o log-in "
                                "próprio da biblioteca, pelas configurações da instalação, "
                                "falhou: ") +
                    e.what());
            }
        }
        GetDataServidor();
    } catch (const ConnectionFailure &) {
        throw;
    } catch (const std::exception &e) {
        throw ConnectionFailure(e.what());
    }
    if (Modal || QThread::currentThread()->loopLevel() > 0) {
        auto *form = zui::create<TF_RRelatorioEmbarqueRastreabilidade_v2>(state().app->window());
        F_RRelatorioEmbarqueRastreabilidade_v2 = form;
        form->ShowReportForm(Modal);
        return;
    }
    showWithoutEventLoop();
}

void LibExit() {
    // The handler DBSync installed belongs to F_Erro, which goes now.
    if (zui::Application *app = state().app) {
        app->setOnException({});
    }
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_PesquisaGlobal5Report);
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
    zgrid::GridPack::finalize();
}

} // namespace r206
