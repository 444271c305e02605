// Creating a host database on the embedded engine: the Oracle DDL scripts of hostdb/sql run
// through the Oracle dialect (so the tables carry their Oracle types), then the seed data, the
// role's password verifier and the entry that names the module of host objects, so every
// later connection to the file gets them.
#pragma once

#include <QString>
#include <QStringList>

namespace zdb {
class DriverConnection;
}

namespace hostdb {

class HostDatabase {
public:
    static constexpr const char *kRole = "ZELTA_USER";
    static constexpr const char *kModule = "zelta_hostobjects"; // libzelta_hostobjects.so

    // The scripts in the order they run, and the text of one of them.
    static QStringList scriptNames();
    static QString scriptText(const QString &name);

    // Creates everything in the empty database behind `connection`, in one transaction.
    // `rolePassword` is the installation's password of ZELTA_USER; only its verifier is
    // stored. Throws std::invalid_argument for an empty password, zdb::DatabaseError when a
    // statement fails (nothing is then left behind).
    static void create(zdb::DriverConnection &connection, const QString &rolePassword);

    // Opens (creating) the file at `path` and creates the host database in it.
    static void createFile(const QString &path, const QString &rolePassword);

    // Replaces the password verifier of `role`.
    static void setRolePassword(zdb::DriverConnection &connection, const QString &role,
                                const QString &password);

    // The text that tells a user how to set the role password (names the settings file).
    static QString missingRolePasswordMessage();
};

} // namespace hostdb
