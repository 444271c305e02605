// TF_PesquisaGlobal5: the lookup dialog the R206 load-list search uses. For now only the shell the
// library's start-up creates: owned, hidden, named F_PesquisaGlobal5, captioned; searching and
// picking are not built yet.
#pragma once

#include "platform/ui/Form.h"

class TF_PesquisaGlobal5 : public zui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner);
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
