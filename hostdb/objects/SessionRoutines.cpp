// The host routines of the session: company permission, working company, NLS parameters and the
// session parameter rows.
#include "hostdb/objects/FaultInjection.h"
#include "hostdb/objects/HostRoutines.h"
#include "hostdb/objects/HostSessionState.h"
#include "hostdb/objects/NativeStatement.h"
#include "platform/db/oracle/runtime/OraError.h"
#include "platform/db/oracle/runtime/Session.h"

#include <cmath>

namespace hostdb::routines {

namespace {

std::string upper(std::string text) {
    for (char &c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

HostValue numberValue(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

} // namespace

HostValue permissaoEmpresa(HostContext &context, const HostArgs &args) {
    raiseInjectedFault(context, "ZELTA.PERMISSAO_EMPRESA");
    const std::string user = upper(context.session.userName());
    if (args.isNull(0) || user.empty()) {
        return std::int64_t{0};
    }
    NativeStatement s(context.db, "SELECT 1 FROM \"ZELTA.USUARIO_EMPRESA\" "
                                  "WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
    s.bind(1, user).bind(2, args.number(0));
    return std::int64_t{s.step() ? 1 : 0};
}

HostValue setEmpresa(HostContext &context, const HostArgs &args) {
    raiseInjectedFault(context, "ZELTA.PKG_ZELTA.SET_EMPRESA");
    auto &company = context.session.hostState<HostSessionState>().company;
    if (args.isNull(0)) {
        company.reset();
    } else {
        company = args.number(0);
    }
    return {};
}

HostValue getEmpresa(HostContext &context, const HostArgs &) {
    raiseInjectedFault(context, "ZELTA.PKG_ZELTA.GET_EMPRESA");
    const auto &company = context.session.hostState<HostSessionState>().company;
    if (!company) {
        return {};
    }
    return numberValue(*company);
}

HostValue setNlsParameters(HostContext &context, const HostArgs &) {
    raiseInjectedFault(context, "ZELTA.SET_NLS_PARAMETERS");
    context.session.setNlsDateFormat("DD/MM/YYYY");
    context.session.setNlsNumericCharacters(",.");
    return {};
}

HostValue gravaParametro(HostContext &context, const HostArgs &args) {
    raiseInjectedFault(context, "ZELTA.PKG_SESSAO.GRAVA_PARAMETRO");
    if (args.isNull(0)) {
        throw zdb::oracle::OraError("ORA-20001: ZLT-00003: Informe o nome do parâmetro de sessão.");
    }
    NativeStatement next(context.db,
                         "SELECT COALESCE(MAX(N_VALUE), 0) + 1 "
                         "FROM \"ZELTA.ZELTA_SESSION\" WHERE SUBSTR(NAME, 1, 5) = '*BDE*'");
    next.step();
    const double order = next.number(0).value_or(1);
    NativeStatement insert(context.db, "INSERT INTO \"ZELTA.ZELTA_SESSION\" (NAME, C_VALUE, "
                                       "N_VALUE) VALUES (?1, ?2, ?3)");
    insert.bind(1, "*BDE*" + args.text(0));
    if (!args.isNull(1)) {
        insert.bind(2, args.text(1));
    }
    insert.bind(3, order);
    insert.step();
    return {};
}

} // namespace hostdb::routines
