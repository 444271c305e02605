// zelta-soap: a command-line view of the SOAP registries as the library fills them at load,
// for people who integrate these services. Listings are tab-separated, one line per item, in
// registration order; a request is printed as the bytes the port takes, and a message read
// from `in` is printed as JSON. Errors go to `err` with a non-zero result.
#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace zsoapcli {

int run(const QStringList &args, QIODevice &out, QIODevice &in, QTextStream &err);

} // namespace zsoapcli
