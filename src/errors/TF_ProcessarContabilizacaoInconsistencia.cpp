// The inconsistency list: its query, grid and print button.
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "errors/RelatorioInconsistencias.h"
#include "forms/ToolBarGlyphs.h"
#include "frame/SharedRoutines.h"
#include "platform/core/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "platform/grid/views/ColumnsModel.h"
#include "platform/grid/views/FooterBar.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/reportui/WidgetDevices.h"
#include "platform/ui/Application.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

QVector<zgrid::GridColumn> gridColumns() {
    const QString view = QStringLiteral("cxGrid1DBTableView1");
    auto column = [&](const char *field, const char *caption) {
        const QString name = QString::fromLatin1(field);
        return zgrid::GridColumn{view + name, QString::fromUtf8(caption), name};
    };
    return {column("CODIGO_EMPRESA", "Empresa"),
            column("DATA", "Data"),
            column("CHAVE", "Chave"),
            column("ESPECIE", "Espécie"),
            column("DOCUMENTO", "Documento"),
            column("DESCRICAO", "Descrição")};
}

// Widths of the first five columns; the last takes the rest.
constexpr int kColumnWidths[] = {76, 74, 69, 126, 146};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner, QStringLiteral("F_ProcessarContabilizacaoInconsistencia")) {
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setClientSize(885, 560);

    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = new zelta::ToolBarButton(
        ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"), zelta::toolBarGlyph(zelta::ToolBarGlyph::Print));
    ToolBar1->addControl(B_Imprime);
    B_Imprime->setOnClick(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    Q_Inconsistencia = new zdb::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setAliasName(QStringLiteral("Data_Base"));
    for (const char *line : {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
                             "  from zelta_fis.inconsistencia_contabilizacao i", "order by i.data,",
                             "         i.especie", " "}) {
        Q_Inconsistencia->sql().add(QString::fromLatin1(line));
    }
    DS_Inconsistencia = new zdb::QueryModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    cxGrid1 = new QWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1Columns = new zgrid::ColumnsModel(gridColumns(), this);
    cxGrid1DBTableView1Columns->setSourceModel(DS_Inconsistencia);
    cxGrid1DBTableView1->setModel(cxGrid1DBTableView1Columns);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setAlternatingRowColors(true);
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(
        cxGrid1DBTableView1->fontMetrics().height() + 6);
    QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(true);
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c) {
        header->resizeSection(c, kColumnWidths[c]);
    }
    cxGrid1DBTableView1Footer = new zgrid::FooterBar(cxGrid1DBTableView1, cxGrid1);
    cxGrid1DBTableView1Footer->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    auto *gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(cxGrid1DBTableView1);
    gridLayout->addWidget(cxGrid1DBTableView1Footer);
    cxGrid1DBTableView1Footer->setCountSummary(0, QStringLiteral("Total:,0"));

    setClientControl(cxGrid1);

    Relatorio = std::make_unique<zreport::Report>();
    buildRelatorioInconsistencias(*Relatorio);
    Q_Relatorio = std::make_unique<zreport::QueryDataSource>(*Q_Inconsistencia);
    Relatorio->pipeline().setName(QStringLiteral("Q_Relatorio"));
    Relatorio->pipeline().setDataSource(Q_Relatorio.get());
    Relatorio->setBeforePrint([this] { RelatorioBeforePrint(); });

    Q_Inconsistencia->open(); // active as the window is made, before the create step
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    if (F_ProcessarContabilizacaoInconsistencia == this) {
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    }
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    const QString from = zelta::dateToStr(GetDataServidor());
    const QString to = zelta::dateToStr(GetDataServidor());
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *Sender) {
    (void)Sender;
    Relatorio->setDeviceType(QStringLiteral("Printer"));
    zreport::WidgetDevices::run(*Relatorio, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    Relatorio->component<zreport::Label>(QStringLiteral("pplbEmpresa"))
        .setCaption(sEmpresaContabil);
    Relatorio->component<zreport::Label>(QStringLiteral("pplbPeriodo"))
        .setCaption(sPeriodoContabil);
}
