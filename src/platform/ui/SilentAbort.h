// The silent abort: an exception that ends the current command without telling the user
// anything. Code raises it when it has already explained what went wrong, or when a command
// must simply stop; the dispatch point of the application object swallows it, and no
// exception handler ever sees it.
#pragma once

#include <exception>

namespace zui {

class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operação cancelada."; }
};

// Ends the current command quietly.
[[noreturn]] inline void silentAbort() {
    throw SilentAbort();
}

} // namespace zui
