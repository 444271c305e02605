// What every command-line program of the system does alike: answering --help before it opens
// anything, and keeping Qt's own diagnostics (a missing runtime folder, a platform plug-in's
// limits) out of the standard error, which carries only the program's messages.
#pragma once

namespace zelta {

// Whether --help or -h is among the arguments after the program name.
bool asksForHelp(int argc, char **argv);

// Drops Qt's debug, informational and warning messages for the rest of the process; critical
// and fatal ones still reach standard error.
void silenceQtWarnings();

} // namespace zelta
