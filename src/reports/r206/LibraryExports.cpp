// The four C exports of libr206.so. C++ exceptions can't cross into a C host: each export
// catches what its routine raises, keeps the text for LibLastError and hands the error to
// the application object's handler when one is installed (the silent abort excepted).
#include "platform/core/Utf8Buffer.h"
#include "platform/ui/Application.h"
#include "platform/ui/SilentAbort.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/r206.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

#define R206_EXPORT __attribute__((visibility("default")))

namespace {

// The calling thread's last error. A plain buffer: a thread-local object with a destructor
// would keep the dynamic loader from ever unloading the library.
thread_local char lastError[4096];

void setLastError(const char *text) {
    zelta::copyUtf8Truncated(lastError, sizeof lastError, text);
}

void handOn(const std::exception &error) noexcept {
    try {
        zui::Application *app = zui::Application::instance();
        if (app != nullptr && app->hasOnException()) {
            app->handleException(nullptr, error);
        }
    } catch (...) {
        // The text is kept for LibLastError; there is nothing more to tell.
    }
}

// Windows and the library's objects live on the host's user-interface thread.
bool onUiThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

template <typename Routine>
void guarded(Routine &&routine) noexcept {
    lastError[0] = '\0';
    if (!onUiThread()) {
        setLastError("A biblioteca só pode ser chamada pela linha de execução da interface do "
                     "programa hospedeiro.");
        return;
    }
    try {
        routine();
    } catch (const zui::SilentAbort &) {
    } catch (const r206::ConnectionFailure &error) {
        // Told to the host only: the error dialog may wait for a user an unattended host
        // does not have.
        setLastError(error.what());
    } catch (const std::exception &error) {
        setLastError(error.what());
        handOn(error);
    } catch (...) {
        const std::runtime_error unknown("Erro desconhecido.");
        setLastError(unknown.what());
        handOn(unknown);
    }
}

} // namespace

extern "C" {

R206_EXPORT void DBSync(int32_t first, zdb_connection *handle, int32_t third) {
    guarded([&] { r206::DBSync(first, handle, third); });
}

R206_EXPORT void Ex_F_RRelatorioEmbarqueRastreabilidade_v2(int32_t first, uint8_t Modal) {
    guarded([&] { r206::Ex_F_RRelatorioEmbarqueRastreabilidade_v2(first, Modal != 0); });
}

R206_EXPORT void LibExit(void) {
    guarded([] { r206::LibExit(); });
}

R206_EXPORT const char *LibLastError(void) {
    return lastError;
}

} // extern "C"
