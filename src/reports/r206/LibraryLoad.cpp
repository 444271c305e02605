// Runs the library's load and unload with the dynamic loader. This object is linked last, so
// its initialiser runs after those of every other object of the library, and its finaliser
// before their destructors.
#include "reports/r206/R206Library.h"

namespace {

__attribute__((constructor)) void onLoad() {
    r206::load();
}

__attribute__((destructor)) void onUnload() {
    r206::unload();
}

} // namespace
