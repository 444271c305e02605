// Settings of one installation: the database log-in (user, password, server, driver) and the
// password of the application's database role. They live in an INI file that only its owner
// may read (path from ZELTA_SETTINGS, else "zelta/installation.ini" in the user's
// configuration folder); each key can be overridden by an environment variable. Values that
// are secrets are never logged or shown by this class. As with a private key, the secrets of a
// file that others may read are not used until the file is the owner's alone.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zelta {

struct InstallationSettings {
    QString userName;     // [Database] UserName, env ZELTA_DB_USER
    QString password;     // [Database] Password, env ZELTA_DB_PASSWORD (secret)
    QString serverName;   // [Database] ServerName, env ZELTA_DB_SERVER
    QString driver;       // [Database] Driver, env ZELTA_DB_DRIVER
    QString rolePassword; // [Database] RolePassword, env ZELTA_ROLE_PASSWORD (secret)
    // [Services]: scheme and host of the web-service namespaces, by key ("DataContractRoot").
    // Only absolute URIs without query or fragment are kept; another value is left out, its
    // key ("Services/DataContractRoot") named in refusedKeys and the reason in problems.
    QMap<QString, QString> services;
    // [Endpoints]: a web-service port's address by interface name ("ICargas"), http or https.
    // A value that is none is refused as above.
    QMap<QString, QString> endpoints;
    QStringList refusedKeys;
    // What was wrong with the file, in Portuguese, one message each (never a secret): others
    // may read it (its secrets are then left empty), it cannot be read, or it is no settings
    // file. The caller shows or prints them.
    QStringList problems;

    // The settings file: $ZELTA_SETTINGS when set, else <config folder>/zelta/installation.ini.
    static QString filePath();

    // The file's values (missing file or key: empty), each replaced by its environment
    // variable when that is set and not empty. A file that cannot be used adds to problems.
    static InstallationSettings load();

    // Writes one key ("Database/RolePassword", ...) into the file, creating the file when
    // missing (and its folder, only for the default path), readable and writable by the owner
    // only. Throws std::runtime_error with the path when the file cannot be written, or when
    // it cannot be read back as a settings file (writing would lose what it holds).
    static void store(const QString &key, const QString &value);
};

} // namespace zelta
