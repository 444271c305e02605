// zelta-soap: a command-line view of the SOAP registries as the library fills them at load,
// for people who integrate these services. Tab-separated, one line per item, in registration
// order. Errors go to `err` with a non-zero result.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace zsoapcli {

int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace zsoapcli
