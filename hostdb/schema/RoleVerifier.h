// The password verifier of a database role, as the host database keeps it: a random salt and
// PBKDF2-HMAC-SHA256 of the password, so the database never holds the password itself. Made
// once when the database is created (from the installation's settings) and checked at every
// SET ROLE ... IDENTIFIED BY.
#pragma once

#include <QByteArray>
#include <QString>

namespace hostdb {

struct RoleVerifier {
    static constexpr const char *kAlgorithm = "PBKDF2-SHA256";
    static constexpr int kDefaultIterations = 20000;

    int iterations = kDefaultIterations;
    QByteArray salt; // 16 random bytes
    QByteArray hash; // 32 bytes

    // A fresh random salt and the hash of `password` under it.
    static RoleVerifier make(const QString &password, int iterations = kDefaultIterations);
    // Whether `password` hashes to `hash` (compared in constant time).
    bool matches(const QString &password) const;

    static QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                   int iterations);
};

} // namespace hostdb
