// The command line of r206-print, read into options or refused with the reason.
#pragma once

#include "reports/r206/R206Reports.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace r206print {

struct PrintOptions {
    QString databasePath;
    QString odbc;     // an ODBC connection string instead of the database file
    QString postgres; // a libpq connection string instead of the database file
    int company{0};
    double loadList{0};
    r206::PrintModel model{r206::PrintModel::Sif};
    QString traceability; // --traceability, as the form's text field would hold it
    QString issued;       // --issued, dd/mm/yyyy or empty
    QString certificate;
    QString user; // as typed; empty: the installation's user, else ZELTA
    int language{1};
    QString pdfPath;
    bool pdfA{false};

    bool onServer() const { return !odbc.isEmpty() || !postgres.isEmpty(); }
};

// Reads the arguments after the program name. On a bad command line returns nullopt and puts
// the reason into `error`.
std::optional<PrintOptions> parseOptions(const QStringList &arguments, QString &error);

QString usageText();

} // namespace r206print
