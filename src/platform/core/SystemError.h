// The system's reasons for a failed file operation, said in the user's words: a short
// Portuguese reason with the system's own text kept after it in parentheses, so a support
// person still finds the original message.
#pragma once

#include <QString>

class QFileDevice;

namespace zelta {

// The reason alone: "sem permissão de acesso" for EACCES; "erro do sistema" when errno has none.
QString systemErrorReason(int errnum);

// "sem permissão de acesso (Permission denied)" for EACCES, and so on; an errno without a
// reason of its own gives the system text alone in parentheses after "erro do sistema".
QString systemErrorText(int errnum);

// The same for a file device that failed to open or write. `savedErrno` is errno as it was
// right after the failing call (Qt keeps the call's errno); the device's own text is the one
// kept in parentheses.
QString fileErrorText(const QFileDevice &file, int savedErrno);

} // namespace zelta
