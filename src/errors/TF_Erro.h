// TF_Erro: the error dialog, whose Translate is the library's handler of unhandled exceptions
// once the host has bound the library. An accounting error (its text carries "CTB_ONLINE")
// has the database record the inconsistencies, lists them in their own window and clears
// them; any other error is shown with the user message the database derives from its text,
// the text itself kept as the technical message the user can copy.
//
// Errors that arrive while the dialog is showing wait in order and are shown once it closes;
// an error of the dialog's own making, or one raised by Translate, goes to a plain box (the
// application object's) and never back here.
//
// The dialog exists from the library's load; its widgets are built at the first error (or the
// first show), since a message area sets up the fonts and most sessions show no error.
#pragma once

#include "platform/ui/Form.h"

#include <QStringList>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public zui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner);

    QLabel *Image1 = nullptr;        // background picture, the whole client area
    QLabel *Image2 = nullptr;        // icon above the message
    QPlainTextEdit *Memo1 = nullptr; // the user message; read-only, the only control with focus
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr; // Memo1's menu
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr; // Enter

    // The text of the last error shown, as raised.
    QString sMensagemTecnica;

    // Fit to be the application object's exception handler.
    void Translate(QObject *Sender, const std::exception &E);
    void SpeedButton1Click(QObject *Sender);
    void Copiarinformaestcnicas1Click(QObject *Sender);

    // Texts of the errors waiting for the dialog to close, oldest first.
    const QStringList &pendingErrors() const { return pending_; }

protected:
    void buildContents() override;

private:
    void translateMessage(const QString &message);
    void showAccountingInconsistencies();
    void showUserMessage(const QString &message);
    void showPendingErrors();
    bool isOwnObject(const QObject *object) const;

    bool showing_ = false; // the dialog's modal loop runs
    QStringList pending_;
};

// The one instance, created at load and freed by LibExit.
extern TF_Erro *F_Erro;
