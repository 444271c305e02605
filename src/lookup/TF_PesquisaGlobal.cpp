#include "TF_PesquisaGlobal.h"

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : Form(owner, QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Pesquisa ")) {
    resize(426, 336);
}
