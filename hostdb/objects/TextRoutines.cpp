// The host functions that return text: the traceability code and the user message of an error.
#include "hostdb/objects/ErrorMessages.h"
#include "hostdb/objects/FaultInjection.h"
#include "hostdb/objects/HostRoutines.h"
#include "hostdb/objects/NativeStatement.h"
#include "hostdb/objects/TraceabilityCode.h"

namespace hostdb::routines {

namespace {

std::optional<double> optionalNumber(const HostArgs &args, int index) {
    if (args.isNull(index)) {
        return std::nullopt;
    }
    return args.number(index);
}

} // namespace

HostValue formataCodRastreabilidade(HostContext &context, const HostArgs &args) {
    raiseInjectedFault(context, "ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE");
    std::optional<double> date;
    if (!args.isNull(2)) {
        date = args.date(2);
    }
    const auto code =
        formatTraceabilityCode(optionalNumber(args, 0), optionalNumber(args, 1), date);
    if (!code) {
        return {};
    }
    return *code;
}

HostValue mensagemErro(HostContext &context, const HostArgs &args) {
    raiseInjectedFault(context, "ZELTA.PKG_ERRO.MENSAGEM_ERRO");
    if (args.isNull(0)) {
        return {};
    }
    NativeStatement lookup(context.db,
                           "SELECT MENSAGEM FROM \"ZELTA.MENSAGEM_ERRO\" WHERE CODIGO = ?1");
    const auto message = userMessageForError(QString::fromStdString(args.text(0)),
                                             [&](const QString &code) -> std::optional<QString> {
                                                 lookup.reset();
                                                 lookup.bind(1, code.toStdString());
                                                 if (lookup.step() && !lookup.isNull(0)) {
                                                     return QString::fromStdString(lookup.text(0));
                                                 }
                                                 return std::nullopt;
                                             });
    if (!message) {
        return {};
    }
    return message->toStdString();
}

} // namespace hostdb::routines
