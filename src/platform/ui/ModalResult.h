// Modal results: how a modal window or message box was closed. The numbers are the ones the
// system's forms store and compare (OK is 1).
#pragma once

namespace zui {

enum ModalResult : int {
    mrNone = 0, // still open, or closed by no button
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrHelp = 11,
};

} // namespace zui
