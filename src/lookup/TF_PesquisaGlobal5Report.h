// TF_PesquisaGlobal5Report: the multi-selection lookup dialog. For now only the shell the library's
// start-up creates: owned, hidden, named F_PesquisaGlobal5Report, captioned; searching and picking
// are not built yet.
#pragma once

#include "platform/ui/Form.h"

class TF_PesquisaGlobal5Report : public zui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner);
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
