// Opens a document in another program, for the steps that offer to show a file just written:
// with the application the desktop associates with the file's type, or with a named program.
// Both answer whether the program could be started; what it does afterwards is its own
// business, and the programs started stay open when the library goes.
#pragma once

#include <QString>
#include <QStringList>

namespace zui {

// The desktop's default application for the file's type (xdg-mime names it, xdg-open starts
// it). False when the desktop tools are missing, name no application, or cannot start.
bool openWithDesktopApplication(const QString &path);

// Starts the first of `programs` found on the search path with `arguments`; false when none
// is installed or it cannot start.
bool startFirstProgram(const QStringList &programs, const QStringList &arguments);

} // namespace zui
