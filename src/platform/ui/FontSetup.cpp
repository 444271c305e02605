// Reading the font configuration and filling the font database on a second thread.
#include "FontSetup.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

namespace zui {

FontSetup::FontSetup()
    : worker_([this] { run(); }) {}

FontSetup::~FontSetup() {
    tell(Next::Stop);
    worker_.join();
}

void FontSetup::fillDatabase() {
    // The application's font, made here, also makes the platform's font database object, so
    // the two threads never race to create it; the database itself locks while it fills.
    (void)QGuiApplication::font();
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
