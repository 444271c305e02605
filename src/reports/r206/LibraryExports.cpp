// The four C exports of libr206.so. C++ exceptions can't cross into a C host: each export
// catches what its routine raises, keeps the text for LibLastError and hands the error to
// the application object's handler when one is installed (the silent abort excepted).
#include "platform/ui/Application.h"
#include "platform/ui/SilentAbort.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/r206.h"

#include <stdexcept>
#include <string>

#define R206_EXPORT __attribute__((visibility("default")))

namespace {

thread_local std::string lastError; // of the calling thread's last export call

void handOn(const std::exception &error) noexcept {
    try {
        zui::Application *app = zui::Application::instance();
        if (app != nullptr && app->hasOnException())
            app->handleException(nullptr, error);
    } catch (...) {
        // The text is kept for LibLastError; there is nothing more to tell.
    }
}

template <typename Routine>
void guarded(Routine &&routine) noexcept {
    lastError.clear();
    try {
        routine();
    } catch (const zui::SilentAbort &) {
    } catch (const std::exception &error) {
        lastError = error.what();
        handOn(error);
    } catch (...) {
        const std::runtime_error unknown("Erro desconhecido.");
        lastError = unknown.what();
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
    return lastError.c_str();
}

} // extern "C"
