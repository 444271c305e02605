// TF_RRelatorioEmbarqueRastreabilidade_v2: the parameter form of report R206, created anew by
// each call of the report export. The user picks the company, the departure date and the load
// list (F3 or the search button finds the day's load lists), types the traceability number,
// its issue date and the certificate number, chooses the layout and previews or prints. The
// printing itself lives in R206Reports, which the batch tool shares.
#pragma once

#include "forms/TF_Print_Form5.h"
#include "platform/core/DateTime.h"
#include "reports/r206/R206Reports.h"

#include <QPointer>
#include <QVariant>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zdb {
class Query;
}

namespace zelta {
class DateMaskEdit;
class TNumEdit;
} // namespace zelta

class TF_RRelatorioEmbarqueRastreabilidade_v2 : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget *owner);
    ~TF_RRelatorioEmbarqueRastreabilidade_v2() override;

    // Modal: shown only when the server's and the local clock differ by at most 0.125 day
    // (else a warning), and freed before returning in every case. Modeless: shown at once,
    // without the check; it lives on and frees itself when the user closes it.
    void ShowReportForm(bool Modal);

    // Whether the two clocks (days) differ by more than 0.125 day; both comparisons strict.
    static bool clocksTooFarApart(zelta::DateTime server, zelta::DateTime local);

    // Handlers, run through the application object's dispatch point.
    void FormShow(QObject *Sender) override;
    void b_romaneioClick(QObject *Sender);
    void edRomaneioExit(QObject *Sender);
    void edRomaneioKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void B_ImprimeClick(QObject *Sender) override;
    void DBLookupComboBox1Change(QObject *Sender);

    // The load-list statement b_romaneioClick hands to the search, for this date text and
    // company code text.
    static QString loadListStatement(const QString &dateText, const QString &companyText);

    // Components, by their component names.
    QLabel *Label2;
    QComboBox *DBLookupComboBox1;
    QLabel *Label1;
    zelta::DateMaskEdit *ZovoviDateTimeEdit1;
    QLabel *Label3;
    zelta::TNumEdit *edRomaneio;
    QToolButton *b_romaneio;
    QLabel *lbRomaneio;
    QLabel *Label6;
    QLineEdit *EdtRastreabilidade;
    QLabel *Label5;
    zelta::DateMaskEdit *EdtDataEmissao;
    QLabel *Label4;
    QLineEdit *EdtCertificado;
    QLabel *Label7;
    QRadioButton *rbOpcaoSIF;
    QRadioButton *rbOpcaoConferencia;

    zdb::Query *Q_Empresa;
    zdb::Query &Q_RelatorioEmbarque() { return reports_.Q_RelatorioEmbarque(); }
    zreport::Report &RB_Relatorio() { return reports_.RB_Relatorio(); }
    zreport::Report &rb_conferencia() { return reports_.rb_conferencia(); }
    zreport::Report *Relatorio() const { return reports_.Relatorio(); }
    int vContadorProduto() const { return reports_.vContadorProduto(); }

protected:
    // The clocks ShowReportForm compares: the database server's and this computer's.
    virtual zelta::DateTime serverClock();
    virtual zelta::DateTime localClock();
    // The load-list search dialog: the accepted load list, or null when cancelled.
    virtual QVariant searchLoadList(const QString &statement);
    QWidget *previewOwner() override;

private:
    void createControls();
    void connectHandlers();
    void fillCompanyList();
    void selectCompany(const QVariant &code);

    r206::R206Reports reports_;
};

// The form of the latest call of the report export; null once that form is gone.
extern QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;
