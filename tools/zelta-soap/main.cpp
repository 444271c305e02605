// zelta-soap: see SoapCli.h.
#include "SoapCli.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int rc = zsoapcli::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
