// zelta-soap: see SoapCli.h.
#include "SoapCli.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Connects zsoapcli::run to the process: standard input, output and error, the arguments after the
// program name, and the exit code.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QFile out;
    QFile in;
    out.open(stdout, QIODevice::WriteOnly);
    in.open(stdin, QIODevice::ReadOnly);
    QTextStream err(stderr);
    const int rc = zsoapcli::run(app.arguments().mid(1), out, in, err);
    out.flush();
    err.flush();
    return rc;
}
