// Command line of the demo host: zelta-host [--db PATH | --odbc CONNECTION-STRING |
// --postgres CONNECTION-STRING] [--language 1|2|3] [--company N] [--user NAME] [--modeless]
// [--close-after SECONDS].
#pragma once

#include <QString>
#include <QStringList>

namespace host {

struct HostOptions {
    QString databasePath; // empty: the demo database in the user's data folder
    QString odbc;         // an ODBC connection string instead of a database file
    QString postgres;     // a libpq connection string instead of a database file
    int language = 1;     // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;      // the session's default company
    QString user;         // database user, upper case; empty: the installation's, else the demo's
    QString typedUser;    // the same as typed, for PostgreSQL, whose role names keep their case
    bool modeless = false;
    int closeAfterSeconds = 0; // > 0: the library's windows are closed after that long
    bool help = false;

    // Throws std::invalid_argument with a message for the user.
    static HostOptions parse(const QStringList &arguments);
    static QString usage();
};

} // namespace host
