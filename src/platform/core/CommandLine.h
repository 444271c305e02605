// What every command-line program of the system does alike: answering --help before it opens
// anything, and keeping Qt's own diagnostics (a missing runtime folder, a platform plug-in's
// limits) out of the standard error, which carries only the program's messages.
#pragma once

#include <QString>

#include <optional>

namespace zelta {

// The longest database user name the tools accept: an Oracle identifier's 30 characters.
inline constexpr int kMaxUserNameLength = 30;

// What is wrong with a user name given to option `option` ("--user"), worded for the user; none
// when it fits.
std::optional<QString> userNameProblem(const QString &option, const QString &value);

// Whether --help or -h is among the arguments after the program name.
bool asksForHelp(int argc, char **argv);

// Drops Qt's debug, informational and warning messages for the rest of the process; critical
// and fatal ones still reach standard error.
void silenceQtWarnings();

} // namespace zelta
