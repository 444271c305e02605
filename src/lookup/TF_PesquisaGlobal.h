// TF_PesquisaGlobal: the first-generation lookup dialog, whose query the caller prepares itself.
// For now only the shell the library's start-up creates: owned, hidden, named F_PesquisaGlobal,
// captioned; searching and picking are not built yet.
#pragma once

#include "platform/ui/Form.h"

class TF_PesquisaGlobal : public zui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner);
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
