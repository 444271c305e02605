// TF_PesquisaGlobal2: the lookup dialog with the search panel and the search button inside it. For
// now only the shell the library's start-up creates: owned, hidden, named F_PesquisaGlobal2,
// captioned; searching and picking are not built yet.
#pragma once

#include "platform/ui/Form.h"

class TF_PesquisaGlobal2 : public zui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner);
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
