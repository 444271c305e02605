// Reading the font configuration and filling the font database on a second thread.
#include "FontSetup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace zui {

FontSetup::FontSetup()
    : worker_([this] { run(); }) {}

FontSetup::~FontSetup() {
    tell(Next::Stop);
    worker_.join();
}

void FontSetup::fillDatabase() {
    // Qt's font database is thread-safe and locks while it fills: the loading thread's first
    // measure of a text waits for the fill instead of doing it again.
    tell(Next::Fill);
}

void FontSetup::tell(Next next) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (next_ != Next::Wait) {
            return;
        }
        next_ = next;
    }
    changed_.notify_one();
}

void FontSetup::run() {
    // Safe beside Qt's own call: fontconfig makes its one configuration atomically.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return next_ != Next::Wait; });
    if (next_ == Next::Fill) {
        lock.unlock();
        (void)QFontDatabase::families();
    }
}

} // namespace zui
