// TF_Erro: the error dialog, whose Translate is the library's handler of unhandled exceptions
// once the host has bound the library. For now only its shell: owned, hidden, named F_Erro,
// captioned; Translate shows the error's own text in a plain box, without the database-derived
// message or the accounting path.
#pragma once

#include "platform/ui/Form.h"

#include <exception>

class TF_Erro : public zui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner);

    // Fit to be the application object's exception handler. Sender is not used.
    void Translate(QObject *Sender, const std::exception &E);
};

// The one instance, created at load and freed by LibExit.
extern TF_Erro *F_Erro;
