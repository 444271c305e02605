#include "TF_PesquisaGlobal5Report.h"

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : Form(owner, QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("Pesquisa ")) {
    resize(526, 380);
}
