// The hourglass for long steps: shown while the guard lives, the previous cursor back on every
// path out of the scope, exceptions included. Guards nest.
#pragma once

namespace zui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace zui
