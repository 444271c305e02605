#include "TF_PesquisaGlobal5.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : Form(owner, QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("Pesquisa ")) {
    resize(540, 438);
}
