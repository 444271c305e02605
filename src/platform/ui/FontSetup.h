// Reading the system's font configuration on a second thread while the loading thread goes on.
// The first widget that measures text needs Qt's font database, and filling it (the system
// font configuration, then the list of installed fonts) is the longest single step of building
// the library's windows. Started first thing, it overlaps the work that needs no font: the
// font configuration needs no application object, the database needs the GUI application.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zui {

class FontSetup {
public:
    // Starts reading the system font configuration.
    FontSetup();
    // Waits for the worker: no thread outlives the object.
    ~FontSetup();

    FontSetup(const FontSetup &) = delete;
    FontSetup &operator=(const FontSetup &) = delete;

    // Once the GUI application exists: the worker goes on to fill Qt's font database.
    void fillDatabase();

private:
    enum class Next { Wait, Fill, Stop };

    void run();
    void tell(Next next);

    std::mutex mutex_;
    std::condition_variable changed_;
    Next next_ = Next::Wait;
    std::thread worker_;
};

} // namespace zui
