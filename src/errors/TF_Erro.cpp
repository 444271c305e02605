#include "TF_Erro.h"

#include "platform/ui/Application.h"

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *owner)
    : Form(owner, QStringLiteral("F_Erro"), QStringLiteral("Mensagem")) {
    setWindowFlag(Qt::FramelessWindowHint);
    resize(479, 208);
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E) {
    (void)Sender;
    zui::Application::showException(E);
}
