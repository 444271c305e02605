#include "TF_PesquisaGlobal2.h"

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : Form(owner, QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("Pesquisa ")) {
    resize(705, 440);
}
