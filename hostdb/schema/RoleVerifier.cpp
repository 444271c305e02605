// Making and checking role password verifiers (salted PBKDF2-HMAC-SHA256).
#include "hostdb/schema/RoleVerifier.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cstdint>

namespace hostdb {

QByteArray RoleVerifier::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                      int iterations) {
    // One output block is all a 32-byte key needs: T1 = U1 ^ U2 ^ ... ^ Uc,
    // U1 = HMAC(P, S || INT(1)), Uj = HMAC(P, Uj-1).
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k) {
            t[k] = static_cast<char>(t[k] ^ u[k]);
        }
    }
    return t;
}

RoleVerifier RoleVerifier::make(const QString &password, int iterations) {
    RoleVerifier v;
    v.iterations = iterations;
    v.salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<std::uint32_t *>(v.salt.data()),
                                          v.salt.size() / 4);
    v.hash = pbkdf2Sha256(password.toUtf8(), v.salt, iterations);
    return v;
}

bool RoleVerifier::matches(const QString &password) const {
    if (iterations < 1 || hash.isEmpty()) {
        return false;
    }
    const QByteArray candidate = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    if (candidate.size() != hash.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype k = 0; k < hash.size(); ++k) {
        diff |= static_cast<unsigned char>(candidate[k] ^ hash[k]);
    }
    return diff == 0;
}

} // namespace hostdb
