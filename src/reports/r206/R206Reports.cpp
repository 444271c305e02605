// The report query, the two report objects and their handlers.
#include "reports/r206/R206Reports.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Label.h"
#include "reports/r206/R206Layouts.h"
#include "reports/r206/R206Statements.h"

namespace r206 {

QString shortDateFormat() {
    return QStringLiteral("dd/mm/yyyy");
}

QString noDataMessage() {
    return QStringLiteral("Não há dados para a Impressão do Relatório! ");
}

// The number follows "nº" with no blank: "12" gives "RELATÓRIO DE RASTREABILIDADE nº12, emitido em
// ". An empty issue date leaves the line ending in those last words, since nothing here drops
// them.
QString titleText(const QString &rastreabilidade, const QString &dataEmissao) {
    return QStringLiteral("RELATÓRIO DE RASTREABILIDADE nº") + rastreabilidade +
           QStringLiteral(", emitido em ") + dataEmissao;
}

QString certificateText(const QString &certificado) {
    return QStringLiteral(
               "1. Relacionado ao Relatório de Carga para Embasamento de Certificação: ") +
           certificado;
}

// source_ is built from *query_, so query_ has to stay declared before it in the class: members
// are initialised in declaration order. The reports come after both and are therefore destroyed
// first.
R206Reports::R206Reports(zdb::Database &database)
    : database_(database)
    , query_(std::make_unique<zdb::Query>())
    , source_(*query_) {
    query_->setObjectName(QStringLiteral("Q_RelatorioEmbarque"));
    query_->setDatabase(&database_);
    query_->sql().setLines(relatorioEmbarqueStatement());
    // Both names occur once in each branch; one value each serves both places.
    for (const char *name : {"codigo_empresa", "sequencial_romaneio"}) {
        query_->paramByName(QString::fromLatin1(name)).setDataType(zdb::FieldType::Float);
    }
    // Hooked up before the first open, so the field format is applied at every open that prepare()
    // makes.
    query_->setAfterOpen([this](zdb::Query &sender) { Q_RelatorioEmbarqueAfterOpen(sender); });

    buildReport(sif_, sifLayout());
    sif_.pipeline().setDataSource(&source_);
    sif_.setBeforePrint([this] { RB_RelatorioBeforePrint(); });
    // The product group is found by its layout name. If no group carries that name, no handler is
    // attached and the product captions are never numbered.
    for (const auto &group : sif_.groups()) {
        if (group->name() == sifLayout().productGroupName) {
            group->header().setBeforePrint(
                [this](const zreport::RowView &row, zreport::Band &band) {
                    ppGroupHeaderBand2BeforePrint(row, band);
                });
        }
    }

    // Both reports read the same source_ and share contadorProduto_, so they rely on the reset at
    // the start of each print.
    buildReport(conferencia_, conferenceLayout());
    conferencia_.pipeline().setDataSource(&source_);
    conferencia_.setBeforePrint([this] { rb_conferenciaBeforePrint(); });
    for (const auto &group : conferencia_.groups()) {
        if (group->name() == conferenceLayout().productGroupName) {
            group->header().setBeforePrint(
                [this](const zreport::RowView &row, zreport::Band &band) {
                    ppGroupHeaderBand4BeforePrint(row, band);
                });
        }
    }
}

R206Reports::~R206Reports() = default;

bool R206Reports::prepare(const PrintParameters &p) {
    // Chosen before the query is touched: if the open below throws, Relatorio() already returns
    // the new choice.
    relatorio_ = p.model == PrintModel::Sif ? &sif_ : &conferencia_;
    query_->close();
    query_->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(p.codigoEmpresa);
    query_->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(p.sequencialRomaneio);
    query_->open();
    // The lines live on the SIF layout only; they are filled for either model.
    sif_.component<zreport::Label>(QStringLiteral("ppLabelRstrebilidade"))
        .setCaption(titleText(p.rastreabilidade, p.dataEmissao));
    sif_.component<zreport::Label>(QStringLiteral("ppLabelCertificado"))
        .setCaption(certificateText(p.certificado));
    // On false the captions and the chosen report have changed all the same.
    return !query_->isEmpty();
}

// Uses a query of its own, so the rows opened by prepare() stay as they are. An empty list gives
// false, while a database error propagates.
bool R206Reports::companyListed(double company) {
    zdb::Query q;
    q.setDatabase(&database_);
    q.sql().setLines(empresaStatement());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // An exact comparison of doubles, which suits whole-number codes.
        if (q.fieldByName(QStringLiteral("codigo_empresa")).asFloat() == company) {
            return true;
        }
    }
    return false;
}

void R206Reports::Q_RelatorioEmbarqueAfterOpen(zdb::Query &sender) {
    // Two decimals and at least one digit before them: 0.5 shows two decimal places after a zero.
    sender.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void R206Reports::RB_RelatorioBeforePrint() {
    // Without this reset, a print after one with three products would begin at "Produto 4".
    contadorProduto_ = 0;
}

void R206Reports::rb_conferenciaBeforePrint() {
    contadorProduto_ = 0;
}

void R206Reports::ppGroupHeaderBand2BeforePrint(const zreport::RowView &row, zreport::Band &band) {
    numberProduct(row, band, sifLayout().productLabelName);
}

void R206Reports::ppGroupHeaderBand4BeforePrint(const zreport::RowView &row, zreport::Band &band) {
    numberProduct(row, band, conferenceLayout().productLabelName);
}

void R206Reports::numberProduct(const zreport::RowView &row, zreport::Band &band,
                                const QString &label) {
    // Raised before use, so the first header reads 1. It counts calls, not distinct products, and
    // a new load list doesn't restart it.
    ++contadorProduto_;
    band.component<zreport::Label>(label).setCaption(
        QStringLiteral("Produto ") + QString::number(contadorProduto_) + QStringLiteral(": ") +
        row.asString(QString::fromLatin1(kProductDescriptionField)));
}

} // namespace r206
