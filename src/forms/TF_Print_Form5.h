// TF_Print_Form5: the report-parameter form. Its own copy of the tool-bar strip holds Visualiza,
// Imprime, Exportar and Envia (the last two hidden), Sair and a divider. Enter moves between
// fields as in the single form; Esc does nothing (no popup menu). The form's translator
// follows the language chosen through the data module's dispatcher.
//
// The click guard: once the derived form is built, FormCreate takes the handlers bound to
// B_Visualiza and B_Imprime and puts VisualizaProtegido/ImprimeProtegido in their place. A
// guarded click first takes the focus from the field being edited (an exit handler that raises
// ends the click), then drops itself silently when an earlier click is still running (a modal
// preview or print dialog delivers clicks from its own loop), and runs the saved handler with
// the button as Sender. A derived report form binds one handler to both buttons and tells them
// apart by Sender.
//
// Handlers are virtual: the base layout binds each button to the handler of its name, so a
// derived form overrides one by declaring the same handler, and calls the base one first.
#pragma once

#include "forms/PrintFormExports.h"
#include "forms/ToolBarButton.h"
#include "forms/ToolBarPanel.h"
#include "platform/ui/Form.h"

class QPrintDialog;
class QPrinter;

namespace zdb {
class Query;
}
namespace zi18n {
class Translator;
}
namespace zreport {
class Report;
}

// The export methods (exportar_relatorio, exportar_excel2, exportar_pdf, exportar_excel) and
// the spreadsheet writer XLS come from PrintFormExports.
class TF_Print_Form5 : public zui::Form, public zelta::PrintFormExports {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *owner,
                            const QString &componentName = QStringLiteral("F_Print_Form5"));
    ~TF_Print_Form5() override;

    // Components, by their component names.
    zelta::ToolBarPanel *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    zelta::ToolBar *ToolBar1;
    QFrame *Bevel_Panel;
    zelta::ToolBarButton *B_Visualiza;
    zelta::ToolBarButton *B_Imprime;
    zelta::ToolBarButton *B_Exportar;
    zelta::ToolBarButton *B_Envia;
    zelta::ToolBarButton *B_Sair;
    QFrame *ToolButton1;
    QPrintDialog *PrintDialog1;
    zi18n::Translator *siLang_F_Print_Form5;

    // Public fields; the base class neither reads nor writes them.
    zdb::Query *MainTable = nullptr;
    zreport::Report *ppRelatorio = nullptr;
    qint32 QuantidadeColunas = 0;
    qint32 forma_exportar = 0;
    QString caminho;

    // Handlers.
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void ToolButton6Click(QObject *Sender);
    virtual void B_ConfiguraClick(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

    // Sets `Report`'s device to the screen and sends it there: a new preview window, owned by
    // previewOwner(), shows it and is freed when it closes, also when the preview raised.
    void Preview(QObject *Sender, zreport::Report *Report);
    // Sends `Report` to the device it names, through the one output job: the preview window
    // (as Preview), the printer with its dialogs over this form, or its PDF file. False when
    // the user cancelled.
    bool sendReport(zreport::Report &Report);

    // Sizes the form so that its client area is w x h, a size the user cannot change.
    void setClientSize(int w, int h) { setFixedSize(w, h); }
    // Makes `control` fill the form under the tool bar.
    void setClientControl(QWidget *control) { Panel_ToolBar->setClientControl(control); }

protected:
    // The click guard around the handlers saved from the derived layout.
    void VisualizaProtegido(QObject *Sender);
    void ImprimeProtegido(QObject *Sender);

    // The window that owns the preview windows this form opens: the application's.
    virtual QWidget *previewOwner();

    void doCreate() override;
    void showEvent(QShowEvent *event) override;

private:
    void createTranslator();
    void runGuarded(QObject *Sender, const zelta::ToolBarButton::ClickHandler &handler);

    bool BotaoClicado = false;                               // true while a guarded handler runs
    zelta::ToolBarButton::ClickHandler EventoVisualizaFilho; // B_Visualiza's, from the layout
    zelta::ToolBarButton::ClickHandler EventoImprimeFilho;   // B_Imprime's, from the layout
    QPrinter *printer_;                                      // PrintDialog1's
};
