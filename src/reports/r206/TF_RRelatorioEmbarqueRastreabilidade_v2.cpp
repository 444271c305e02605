#include "TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/MessageDlg.h"

#include <memory>

QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;

TF_RRelatorioEmbarqueRastreabilidade_v2::TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget *owner)
    : Form(owner, QStringLiteral("F_RRelatorioEmbarqueRastreabilidade_v2"),
           QStringLiteral("R206 - Relatório de Embarque Rastreabilidade")) {
    resize(490, 236);
}

bool TF_RRelatorioEmbarqueRastreabilidade_v2::ClocksTooFarApart(zelta::DateTime server,
                                                                zelta::DateTime local) {
    return server - 0.125 > local || server + 0.125 < local;
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::ShowReportForm(bool Modal) {
    if (!Modal) {
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        return;
    }
    // Freed on every way out, errors of the clock query included.
    std::unique_ptr<TF_RRelatorioEmbarqueRastreabilidade_v2> self(this);
    const zelta::DateTime server = serverClock();
    const zelta::DateTime local = localClock();
    if (ClocksTooFarApart(server, local)) {
        zui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador "
                                       "local."),
                        zui::MsgDlgType::Warning, zui::MsgDlgButton::OK);
        return;
    }
    showModal();
}

zelta::DateTime TF_RRelatorioEmbarqueRastreabilidade_v2::serverClock() {
    return GetDataServidor();
}

zelta::DateTime TF_RRelatorioEmbarqueRastreabilidade_v2::localClock() {
    return zelta::now();
}
