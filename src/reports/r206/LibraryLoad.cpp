// Runs the library's load and unload with the dynamic loader. This object is linked last, so
// its initialiser runs after those of every other object of the library.
//
// Unloading differs by how it comes. On dlclose the finaliser runs while Qt and the library's
// own objects are intact, and takes everything down. At process exit without dlclose the
// exit handlers have already destroyed Qt's and the library's static objects by the time the
// finaliser runs; an exit handler registered at load marks that case, and then nothing is
// touched: the process's end reclaims it all.
#include "reports/r206/R206Library.h"

#include <cstdlib>

namespace {

bool processExiting = false;

void markExiting() {
    processExiting = true;
}

__attribute__((constructor)) void onLoad() {
    r206::load();
    // Registered from this library: runs at exit, or at dlclose after the finaliser below.
    std::atexit(markExiting);
}

__attribute__((destructor)) void onUnload() {
    if (!processExiting) {
        r206::unload();
    }
}

} // namespace
