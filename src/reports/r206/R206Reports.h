// The printing side of report R206 without a window: the report query Q_RelatorioEmbarque, the
// two report objects built from their layouts, the handlers that fill them and the check of the
// user's companies, all on the connection component it is given. The parameter form holds one
// on the data module's connection and runs its print handler through it; the batch tool
// r206-print holds one on a connection of its own, so both print through one path.
#pragma once

#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"

#include <QString>

#include <memory>

namespace zdb {
class Database;
class Query;
} // namespace zdb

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

// The library's short date format, which dates of the report follow.
QString shortDateFormat();
// The no-data message, trailing blank included.
QString noDataMessage();
// The title line and the certificate line of the SIF layout.
QString titleText(const QString &rastreabilidade, const QString &dataEmissao);
QString certificateText(const QString &certificado);

class R206Reports {
public:
    explicit R206Reports(zdb::Database &database); // not owned; outlives this object
    ~R206Reports();
    R206Reports(const R206Reports &) = delete;
    R206Reports &operator=(const R206Reports &) = delete;

    // Steps 2 to 7 of the print handler: chooses Relatorio by the model, closes, binds and
    // opens the query, and fills the title and certificate lines. True when the load list has
    // rows. Database errors propagate.
    bool prepare(const PrintParameters &parameters);

    // Whether `company` is in the user's company list, the list the form offers.
    bool companyListed(double company);

    // Handlers.
    void Q_RelatorioEmbarqueAfterOpen(zdb::Query &sender);
    void RB_RelatorioBeforePrint();
    void rb_conferenciaBeforePrint();
    // The product group headers: number the product and name it from the row laid out.
    void ppGroupHeaderBand2BeforePrint(const zreport::RowView &row, zreport::Band &band);
    void ppGroupHeaderBand4BeforePrint(const zreport::RowView &row, zreport::Band &band);

    zdb::Query &Q_RelatorioEmbarque() { return *query_; }
    zreport::Report &RB_Relatorio() { return sif_; }
    zreport::Report &rb_conferencia() { return conferencia_; }
    // The report chosen by the last prepare(); null before the first.
    zreport::Report *Relatorio() const { return relatorio_; }
    int vContadorProduto() const { return contadorProduto_; }

private:
    void numberProduct(const zreport::RowView &row, zreport::Band &band, const QString &label);

    zdb::Database &database_;
    std::unique_ptr<zdb::Query> query_;
    zreport::QueryDataSource source_; // DS_RelatorioEmbarque
    zreport::Report sif_;
    zreport::Report conferencia_;
    zreport::Report *relatorio_{nullptr};
    int contadorProduto_{0};
};

} // namespace r206
