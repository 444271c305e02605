// TF_RelatorioExportar: the export dialog of the report forms. The user picks the format
// (spreadsheet or PDF) and the file, and "Salvar" (the consultation form's Localizar button)
// writes it through the export methods of a bare report form, F_Print_Form5, that the dialog
// makes for itself and keeps while it is open: its spreadsheet writer therefore counts every
// export made since the dialog opened. The dialog stays open after a save.
#pragma once

#include "forms/TF_Consult_Form5.h"

#include <QPointer>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;

namespace zdb {
class Query;
}
namespace zreport {
class Report;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *owner);
    ~TF_RelatorioExportar() override;

    // Components, by their component names.
    QLabel *Label1;
    QComboBox *cxComboFormaExportar; // "Excel", "PDF"
    QLabel *Label11;
    QLineEdit *caminho; // the output path
    QToolButton *b_arquivo;
    QFileDialog *SaveDialog1;

    // Set by the caller; not owned.
    zdb::Query *Q_Registro = nullptr;       // records exported to a spreadsheet
    zreport::Report *ppRelatorio = nullptr; // report exported as PDF
    qint32 NumeroTotalColunas = 0;          // stored for the caller; the dialog does not read it

    // Handlers.
    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    virtual void b_arquivoClick(QObject *Sender);
    void B_LocalizaClick(QObject *Sender) override;

private:
    QPointer<TF_Print_Form5> printForm_; // the F_Print_Form5 this dialog made, until freed
};

// The dialog while it is open, and the bare report form it exports through.
extern TF_RelatorioExportar *F_RelatorioExportar;
extern TF_Print_Form5 *F_Print_Form5;
