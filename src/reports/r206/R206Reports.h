// The printing side of report R206 without a window: the report query Q_RelatorioEmbarque, the
// two report objects built from their layouts, and the handlers that fill them. The parameter
// form holds one and runs its print handler through it; the batch tool r206-print does the
// same, so both print through one path.
#pragma once

#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"

#include <QString>

#include <memory>

namespace zdb {
class Query;
}

namespace r206 {

enum class PrintModel { Sif, Conferencia };

// What the print handler takes from the form.
struct PrintParameters {
    double codigoEmpresa{0};      // the selected company
    double sequencialRomaneio{0}; // the load list
    PrintModel model{PrintModel::Sif};
    QString rastreabilidade; // traceability report number, as typed
    QString dataEmissao;     // issue date as text, "" when none
    QString certificado;     // certificate number, as typed
};

// The no-data message, trailing blank included.
QString noDataMessage();
// The title line and the certificate line of the SIF layout.
QString titleText(const QString &rastreabilidade, const QString &dataEmissao);
QString certificateText(const QString &certificado);

class R206Reports {
public:
    R206Reports();
    ~R206Reports();
    R206Reports(const R206Reports &) = delete;
    R206Reports &operator=(const R206Reports &) = delete;

    // Steps 2 to 7 of the print handler: chooses Relatorio by the model, closes, binds and
    // opens the query, and fills the title and certificate lines. True when the load list has
    // rows. Database errors propagate.
    bool prepare(const PrintParameters &parameters);

    // Handlers.
    void Q_RelatorioEmbarqueAfterOpen(zdb::Query &sender);
    void RB_RelatorioBeforePrint();
    void rb_conferenciaBeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppGroupHeaderBand4BeforePrint();

    zdb::Query &Q_RelatorioEmbarque() { return *query_; }
    zreport::Report &RB_Relatorio() { return sif_; }
    zreport::Report &rb_conferencia() { return conferencia_; }
    // The report chosen by the last prepare(); null before the first.
    zreport::Report *Relatorio() const { return relatorio_; }
    int vContadorProduto() const { return contadorProduto_; }

private:
    void numberProduct(zreport::Report &report, const QString &label);

    std::unique_ptr<zdb::Query> query_;
    zreport::QueryDataSource source_; // DS_RelatorioEmbarque
    zreport::Report sif_;
    zreport::Report conferencia_;
    zreport::Report *relatorio_{nullptr};
    int contadorProduto_{0};
};

} // namespace r206
