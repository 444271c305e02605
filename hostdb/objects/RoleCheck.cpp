// SET ROLE ... IDENTIFIED BY on the embedded engine: the password is checked against the verifier
// the host database keeps for the role.
#include "hostdb/objects/HostRoutines.h"
#include "hostdb/objects/NativeStatement.h"
#include "hostdb/schema/RoleVerifier.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/Session.h"

#include <QByteArray>
#include <QString>

namespace hostdb::routines {

void checkRolePassword(HostContext &context, std::string_view role, std::string_view password) {
    NativeStatement s(context.db, "SELECT ALGORITMO, ITERACOES, SAL, VERIFICADOR "
                                  "FROM \"ZELTA.PAPEL\" WHERE PAPEL = ?1");
    std::string name(role);
    for (char &c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    s.bind(1, name);
    if (!s.step()) {
        throw zdb::oracle::OraError("ORA-01919: role '" + name + "' does not exist");
    }
    RoleVerifier v;
    v.iterations = static_cast<int>(s.number(1).value_or(0));
    v.salt = QByteArray::fromHex(QByteArray::fromStdString(s.text(2)));
    v.hash = QByteArray::fromHex(QByteArray::fromStdString(s.text(3)));
    const bool known = s.text(0) == RoleVerifier::kAlgorithm;
    if (!known || password.empty() ||
        !v.matches(QString::fromUtf8(password.data(), static_cast<qsizetype>(password.size())))) {
        throw zdb::oracle::OraError("ORA-01979: missing or invalid password for role '" + name +
                                    "'");
    }
}

void installRoleCheck(HostContext &context) {
    sqlite3 *db = context.db;
    context.session.setRoleHook(
        [db, &session = context.session](std::string_view role, std::string_view password) {
            HostContext hook{db, session};
            checkRolePassword(hook, role, password);
        });
}

} // namespace hostdb::routines
