// TF_ProcessarContabilizacaoInconsistencia: the modal list of the accounting inconsistencies
// the database recorded for one accounting error, with a button that prints them as the
// report "Relação Inconsistências Contabilização". The error dialog creates it, shows it only
// when its query has rows, and releases it.
#pragma once

#include "forms/TF_Single_Form5.h"

#include <QString>

#include <memory>

class QTableView;

namespace zdb {
class Query;
class QueryModel;
} // namespace zdb
namespace zgrid {
class ColumnsModel;
class FooterBar;
} // namespace zgrid
namespace zreport {
class QueryDataSource;
class Report;
} // namespace zreport

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; create it with zui::create so that FormCreate runs at once.
    // Database errors reach the caller.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame *ToolButton1; // divider before B_Imprime
    zelta::ToolBarButton *B_Imprime;
    zdb::Query *Q_Inconsistencia;
    zdb::QueryModel *DS_Inconsistencia;
    QWidget *cxGrid1;
    QTableView *cxGrid1DBTableView1;
    zgrid::ColumnsModel *cxGrid1DBTableView1Columns; // the six columns over DS_Inconsistencia
    zgrid::FooterBar *cxGrid1DBTableView1Footer;
    std::unique_ptr<zreport::Report> Relatorio; // reads DS_Inconsistencia as Q_Relatorio
    std::unique_ptr<zreport::QueryDataSource> Q_Relatorio;

    // Printed in the report's header.
    QString sEmpresaContabil; // name of the current company
    QString sPeriodoContabil; // the server's date, " a ", the server's date

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint();
};

// The window of the accounting error being handled, while it lives.
extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
