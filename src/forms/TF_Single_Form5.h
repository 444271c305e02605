// TF_Single_Form5: the single (parameter) form. Adds the Sair button, Esc through the popup menu
// item Sair1, Enter navigation with the form seeing keys before its controls, and the
// bookkeeping of the shared globals vNomeFormularioAtivo and vFormularioCriado.
//
// Handlers are virtual: the base layout binds each control to the handler of its name, so a
// derived form overrides one by declaring the same handler, and calls the base one first.
// FormCreate runs once the whole form is built (zui::create, or at the latest before the form
// is first shown); FormDestroy when it is released, or from this destructor when it is deleted.
#pragma once

#include "forms/TF_Global_Form5.h"
#include "forms/ToolBarButton.h"

class QAction;
class QMenu;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *owner,
                             const QString &componentName = QStringLiteral("F_Single_Form5"));
    ~TF_Single_Form5() override;

    // Components, by their component names.
    zelta::ToolBarButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    // Handlers.
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormDestroy(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

protected:
    void doCreate() override;
    void doDestroy() override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool formDestroyed_ = false; // FormDestroy ran
};
