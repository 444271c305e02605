// The R206 layouts as tables, and the one routine that builds either into a report.
#include "reports/r206/R206Layouts.h"

#include "platform/report/Report.h"

#include <QColor>

namespace r206 {

using zreport::Alignment;

namespace {

// Shared geometry of the lot table, in millimetres.
constexpr double kFrameWidthMm = 197.379;       // the table's outer frame
constexpr double kColumnHeaderHeightMm = 7.938; // band of the column captions
constexpr double kColumnHeaderCellsMm = 8.021;  // its cells reach a little below the band
constexpr double kCaptionTopMm = 0.795;
constexpr double kCaptionHeightMm = 5.821;
constexpr double kProductHeaderHeightMm = 7.144;
constexpr double kDetailHeightMm = 5.821;
constexpr double kFieldTopMm = 0.795;
constexpr double kFieldHeightMm = 3.969;
constexpr double kLoadListFooterHeightMm = 10.583;
constexpr double kTotalsTopMm = 2.915; // the totals line inside the load-list footer
constexpr double kTotalsHeightMm = 5.014;
constexpr double kPageFooterHeightMm = 6.615;

constexpr const char *kWeightFormat = "#,##0.000";
constexpr const char *kDateFormat = "DD/MM/YYYY";

zreport::FontSpec arial(double sizePt, bool bold) {
    zreport::FontSpec font;
    font.family = QStringLiteral("Arial");
    font.sizePt = sizePt;
    font.bold = bold;
    return font;
}

ReportLayout makeSifLayout() {
    ReportLayout l;
    l.reportName = QStringLiteral("RB_Relatorio");
    l.pipelineName = QStringLiteral("ppDBPipeline1");
    l.pageHeaderName = QStringLiteral("ppHeaderBand1");
    l.pageHeaderHeightMm = 41.540;
    l.pageHeaderLabels = {
        {"ppLabel1", "ANEXO V", {32.808, 0.794, 129.911, 5.821}, 12, true, Alignment::Center},
        {"ppLabelRstrebilidade", {}, {2.381, 7.675, 190.765, 5.821}, 12, true, Alignment::Center},
        {"ppLabel7", "CÁRNEOS", {2.378, 15.886, 190.765, 5.821}, 12, true, Alignment::Center},
        {"ppLabelCertificado", {}, {0.529, 29.369, 128.852, 3.969}, 9, false, Alignment::Center},
        // Two blanks before PRODUTOS, as the annex has them.
        {"ppLabel12",
         "IDENTIFICAÇÃO DOS  PRODUTOS",
         {5.552, 37.836, 40.217, 2.910},
         7,
         true,
         Alignment::Center},
    };
    // Typed texts can outrun their lines. The title wraps and pushes the lines under it down;
    // the certificate line stays one line and widens to the right up to the printable width.
    // The label over the table is a little wider than its box in the face we print with.
    l.pageHeaderLabels[1].wordWrap = true;
    l.pageHeaderLabels[3].growRightToMm = kFrameWidthMm;
    l.pageHeaderLabels[4].autoSize = true;
    for (size_t i = 2; i < l.pageHeaderLabels.size(); ++i) {
        l.pageHeaderLabels[i].shiftsWith = l.pageHeaderLabels[1].name;
    }
    l.loadListGroupName = QStringLiteral("ppGroup3");
    l.loadListHeaderName = QStringLiteral("ppGroupHeaderBand3");
    l.loadListFooterName = QStringLiteral("ppGroupFooterBand3");
    l.productGroupName = QStringLiteral("ppGroup2");
    l.productHeaderName = QStringLiteral("ppGroupHeaderBand2");
    l.productFooterName = QStringLiteral("ppGroupFooterBand2");
    l.productLabelName = QStringLiteral("ppLabelProduto");
    l.detailName = QStringLiteral("ppDetailBand1");

    const QString date = QString::fromLatin1(kDateFormat);
    const QString weight = QString::fromLatin1(kWeightFormat);
    // caption, marker position, marker, header cell left, cell left, cell width, caption left,
    // caption width, field, text left, text width, format, bold
    l.columns = {
        {"Estabelecimento Produtor",
         QPointF(16.669, 3.704),
         "(1)",
         0.000,
         0.000,
         20.900,
         0.455,
         19.485,
         "ESTABELECIMENTO_PRODUTOR",
         0.529,
         19.579,
         {},
         true},
        {"Lote",
         QPointF(30.692, 0.794),
         "(2)",
         20.667,
         20.638,
         14.540,
         21.487,
         12.965,
         "LOTE",
         21.325,
         12.965,
         {},
         true},
        {"Data de Abate", QPointF(46.831, 3.970), "(3)", 34.944, 34.925, 16.660, 37.306, 11.642,
         "DATA_ABATE", 35.995, 14.817, date, true},
        {"Código Rastreabilidade",
         QPointF(72.760, 2.910),
         "(4)",
         51.352,
         51.329,
         24.610,
         51.863,
         23.291,
         "RASTREABILIDADE",
         51.862,
         23.285,
         {},
         true},
        {"Data de Desossa",
         QPointF(88.370, 2.910),
         "(5)",
         75.706,
         75.671,
         16.130,
         76.099,
         14.817,
         "DATA_DESOSSA",
         76.099,
         14.817,
         {},
         true},
        {"Data Produção",
         std::nullopt,
         {},
         91.568,
         91.546,
         15.600,
         92.340,
         14.023,
         "DATA_PRODUCAO",
         92.340,
         14.023,
         date,
         true},
        {"Data Congelamento", QPointF(123.030, 1.852), "(6)", 106.913, 106.892, 19.310, 107.597,
         17.448, "DATA_FINAL_CONGELAMENTO", 107.929, 17.198, date, true},
        {"Data Validade",
         std::nullopt,
         {},
         125.969,
         125.942,
         13.480,
         126.908,
         10.944,
         "DATA_VALIDADE",
         126.908,
         10.795,
         date,
         true},
        {"Nº Peças",
         QPointF(148.962, 2.381),
         "(7)",
         139.189,
         139.171,
         12.420,
         142.184,
         7.324,
         "NUMERO_PECAS",
         140.594,
         10.141,
         {},
         true},
        {"Nº Volumes",
         QPointF(161.395, 1.852),
         "(8)",
         151.358,
         151.342,
         12.949,
         152.968,
         10.450,
         "QUANTIDADE_CAIXA",
         151.773,
         11.115,
         {},
         true},
        {"Peso Bruto (Kg)",
         std::nullopt,
         {},
         164.059,
         164.042,
         14.540,
         165.099,
         12.435,
         "PESO_BRUTO",
         164.571,
         14.023,
         weight,
         true},
        {"Peso Líquido (Kg)",
         std::nullopt,
         {},
         178.582,
         178.582,
         kFrameWidthMm - 178.582,
         180.448,
         15.081,
         "PESO",
         179.497,
         17.201,
         weight,
         true},
    };
    l.totals = {
        {"ppDBCalc2", "QUANTIDADE_CAIXA", 152.929, 10.319, {}},
        {"ppDBCalc3", "PESO_BRUTO", 164.042, 13.499, weight},
        {"ppDBCalc4", "PESO", 179.388, 17.199, weight},
    };
    l.summaryName = QStringLiteral("ppSummaryBand1");
    l.summaryHeightMm = 30.427;
    l.footnotes = {
        QStringLiteral("(1) Informar o número de registro do estabelecimento produtor."),
        QStringLiteral("(2) O lote definido pela empresa deve estar claramente descrito em seus "
                       "PAC, como forma a garantir a perfeita identificação nas cargas "
                       "embarcadas. Quando o lote definido pela empresa for a data de produção, "
                       "essa informação deve ser repetida."),
        QStringLiteral("(3) A data de abate é obrigatória para os abatedouros frigoríficos e "
                       "Unidade de Beneficiamento de carnes para identificação de produtos em "
                       "natureza.Para os demais produtos anular com “xxx”."),
        QStringLiteral("(4) Informar o código de rastreabilidade obrigatoriamente para bovinos. "
                       "Se aplicável, informar o código para as demais espécies."),
        QStringLiteral("(5) Data Desossa: informar a data de desossa, se aplicável"),
        QStringLiteral("(6) Data de Congelamento/ Tratamento: informar data final do "
                       "congelamento ou do tratamento realizado."),
        QStringLiteral("(7) N°  Peças: informar  o número  de  peças referente  a unidade  total "
                       " produzida (A  quantidade  de  peças  deve  ser  informada quando  da  "
                       "solicitação  de  certificado  de partes  animais (quartos/grandes "
                       "cortes).  Nos casos de caixas ou sacos inserir NÃO SE APLICA (NA))."),
        QStringLiteral("(8) N° Volume: informar o número de caixas, sacos ou outro, relativo ao "
                       "carregamento"),
    };
    l.pageFooterName = QStringLiteral("ppFooterBand1");
    l.pageFooterNote = {"ppLabelResponsavel",
                        "Responsável pelas informações prestadas: RT/CQ responsável pela "
                        "emissão da DCPOA",
                        {1.588, 0.794, 76.200, 1.852},
                        5,
                        false,
                        Alignment::Left};
    return l;
}

ReportLayout makeConferenceLayout() {
    ReportLayout l = makeSifLayout();
    l.reportName = QStringLiteral("rb_conferencia");
    l.pipelineName = QStringLiteral("ppDBPipeline2");
    l.pageHeaderName = QStringLiteral("ppHeaderBand2");
    l.pageHeaderHeightMm = 20.108;
    l.pageHeaderLabels = {{"ppLabel28",
                           "Conferência Rastreabilidade Origem",
                           {4.763, 3.440, 190.765, 5.821},
                           12,
                           true,
                           Alignment::Center}};
    l.loadListGroupName = QStringLiteral("ppGroup1");
    l.loadListHeaderName = QStringLiteral("ppGroupHeaderBand1");
    l.loadListFooterName = QStringLiteral("ppGroupFooterBand1");
    l.productGroupName = QStringLiteral("ppGroup4");
    l.productHeaderName = QStringLiteral("ppGroupHeaderBand4");
    l.productFooterName = QStringLiteral("ppGroupFooterBand4");
    l.productLabelName = QStringLiteral("ppLabelProduto2");
    l.detailName = QStringLiteral("ppDetailBand2");

    for (LayoutColumn &column : l.columns) {
        column.markerMm.reset();
        column.marker.clear();
        column.bold = false;
    }
    struct Change {
        const char *caption;
        const char *field;
        const char *format;
        bool bold;
    };
    // Columns 5 to 8: the reception and tracking identifiers in place of two dates.
    const Change changes[] = {
        {"Data de Produção", "DATA_PRODUCAO", "", false},
        {"Data de Validade", "DATA_VALIDADE", kDateFormat, false},
        {"ID. Ordem Recebimento", "id_ordem_recebimento", "", true},
        {"ID. Rastreio", "id_rastreio_origem", "", true},
    };
    for (int i = 0; i < 4; ++i) {
        LayoutColumn &column = l.columns[static_cast<size_t>(4 + i)];
        column.caption = QString::fromUtf8(changes[i].caption);
        column.field = QString::fromLatin1(changes[i].field);
        column.format = QString::fromLatin1(changes[i].format);
        column.bold = changes[i].bold;
    }
    l.totals[0].name = QStringLiteral("ppDBCalc1");
    l.totals[1].name = QStringLiteral("ppDBCalc5");
    l.totals[2].name = QStringLiteral("ppDBCalc6");
    l.summaryName = QStringLiteral("ppSummaryBand2");
    l.summaryHeightMm = 0;
    l.footnotes.clear();
    l.pageFooterName = QStringLiteral("ppFooterBand2");
    l.pageFooterNote = {
        "ppLabelTressano", "Tressano SOFTWARE", {1.588, 0.794, 19.050, 1.852}, 5, false,
        Alignment::Left};
    return l;
}

void addLabel(zreport::Band &band, const LayoutLabel &label) {
    const zreport::TextComponent *shiftsWith = nullptr;
    for (const auto &component : band.components()) {
        if (!label.shiftsWith.isEmpty() && component->name() == label.shiftsWith) {
            shiftsWith = static_cast<const zreport::TextComponent *>(component.get());
        }
    }
    zreport::Label &added = band.addLabel(label.name, label.text, label.boxMm,
                                          arial(label.sizePt, label.bold), label.alignment);
    added.setWordWrap(label.wordWrap);
    added.setStretch(label.wordWrap);
    added.setAutoSize(label.autoSize);
    added.setGrowRightToMm(label.growRightToMm);
    added.setShiftRelativeTo(shiftsWith);
}

void applySettings(zreport::ReportSettings &settings) {
    zreport::PageSetup &page = settings.page;
    page.paperWidthMm = 210.079; // A4 as the printer driver reports it
    page.paperHeightMm = 297.127;
    page.orientation = zreport::Orientation::Portrait;
    page.printerName = QStringLiteral("Default");
    page.binName = QStringLiteral("Default");
    page.duplex = false;
    page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = 6.350;
    settings.output.documentName = QStringLiteral("Report");
    settings.output.allowFileOutput = true;
    settings.output.defaultFileType = QStringLiteral("PDF");
    settings.output.allowArchiveOutput = true;
    settings.output.pageCache = true;
    settings.preview.showThumbnails = true;
    settings.preview.showOutline = false;
    settings.pdf.embedFontSubsets = true;
    settings.pdf.encrypt = false;
    settings.pdf.imageCompressionLevel = 25;
}

void buildColumnHeader(zreport::Band &band, const ReportLayout &l) {
    band.setName(l.loadListHeaderName);
    band.setHeight(kColumnHeaderHeightMm);
    band.addRectangle(QStringLiteral("ppShapeCabecalho"),
                      {0, 0, kFrameWidthMm, kColumnHeaderCellsMm});
    const size_t cells = l.columns.size() - 1;
    for (size_t i = 0; i < cells; ++i) {
        const LayoutColumn &c = l.columns[i];
        band.addRectangle(QStringLiteral("ppShapeCabecalho%1").arg(i + 1),
                          {c.headerCellLeftMm, 0, c.cellWidthMm, kColumnHeaderCellsMm});
    }
    for (size_t i = 0; i < l.columns.size(); ++i) {
        const LayoutColumn &c = l.columns[i];
        auto &caption =
            band.addLabel(QStringLiteral("ppLabelColuna%1").arg(i + 1), c.caption,
                          {c.captionLeftMm, kCaptionTopMm, c.captionWidthMm, kCaptionHeightMm},
                          arial(6, true), Alignment::Center);
        caption.setWordWrap(true);
    }
    for (size_t i = 0; i < l.columns.size(); ++i) {
        const LayoutColumn &c = l.columns[i];
        if (c.markerMm) {
            band.addLabel(QStringLiteral("ppLabelNota%1").arg(i + 1), c.marker,
                          {c.markerMm->x(), c.markerMm->y(), 0, 0}, arial(5, false),
                          Alignment::Left)
                .setAutoSize(true);
        }
    }
}

void buildDetail(zreport::Band &band, const ReportLayout &l) {
    band.setName(l.detailName);
    band.setHeight(kDetailHeightMm);
    band.setGrowsWithContent(true);
    band.addRectangle(QStringLiteral("ppShapeDetalhe"), {0, 0, kFrameWidthMm, kDetailHeightMm})
        .setParentHeight(true);
    const size_t cells = l.columns.size() - 1;
    for (size_t i = 0; i < cells; ++i) {
        const LayoutColumn &c = l.columns[i];
        band.addRectangle(QStringLiteral("ppShapeDetalhe%1").arg(i + 1),
                          {c.cellLeftMm, 0, c.cellWidthMm, kDetailHeightMm})
            .setParentHeight(true);
    }
    for (size_t i = 0; i < l.columns.size(); ++i) {
        const LayoutColumn &c = l.columns[i];
        auto &text = band.addDBText(QStringLiteral("ppDBText%1").arg(i + 1), c.field,
                                    {c.textLeftMm, kFieldTopMm, c.textWidthMm, kFieldHeightMm},
                                    arial(6, c.bold), Alignment::Center);
        text.setDisplayFormat(c.format);
        // A value wider than its cell (a lot date with its time) takes a second line and the
        // row grows, rather than losing its first and last characters.
        text.setWordWrap(true);
        text.setStretch(true);
    }
    band.addLabel(QStringLiteral("ppLabelTraco"), QStringLiteral("-"),
                  {47.002, 0.265, 0.793, 2.646}, arial(6, false), Alignment::Center);
}

void buildTotals(zreport::Band &band, const ReportLayout &l, const zreport::Group &loadList) {
    band.setName(l.loadListFooterName);
    band.setHeight(kLoadListFooterHeightMm);
    band.addRectangle(QStringLiteral("ppShapeTotal"),
                      {0, kTotalsTopMm, kFrameWidthMm, kTotalsHeightMm});
    band.addRectangle(QStringLiteral("ppShapeTotal1"),
                      {151.342, kTotalsTopMm, 12.950, kTotalsHeightMm});
    band.addRectangle(QStringLiteral("ppShapeTotal2"),
                      {164.042, kTotalsTopMm, 14.540, kTotalsHeightMm});
    band.addLabel(QStringLiteral("ppLabelTotal"), QStringLiteral("Total"),
                  {10.848, 4.238, 5.027, 2.646}, arial(6, true), Alignment::Right);
    for (const LayoutTotal &t : l.totals) {
        auto &calc = band.addDBCalc(t.name, t.field, {t.leftMm, 3.974, t.widthMm, 2.909},
                                    arial(6, false), Alignment::Center);
        calc.setDisplayFormat(t.format);
        calc.setResetGroup(&loadList);
    }
}

} // namespace

const ReportLayout &sifLayout() {
    static const ReportLayout layout = makeSifLayout();
    return layout;
}

const ReportLayout &conferenceLayout() {
    static const ReportLayout layout = makeConferenceLayout();
    return layout;
}

void buildReport(zreport::Report &report, const ReportLayout &l) {
    report.setName(l.reportName);
    applySettings(report.settings());
    report.setDeviceType(zreport::DeviceType::Screen);
    report.pipeline().setName(l.pipelineName);

    zreport::Band &header = report.pageHeader();
    header.setName(l.pageHeaderName);
    header.setHeight(l.pageHeaderHeightMm);
    header.setGrowsWithContent(true);
    for (const LayoutLabel &label : l.pageHeaderLabels) {
        addLabel(header, label);
    }

    // The column captions repeat on every page the load list goes on to, and so does the
    // product caption; a repeat does not count the product again.
    zreport::Group &loadList = report.addGroup(l.loadListGroupName, kLoadListField);
    loadList.setReprintOnSubsequentPage(true);
    buildColumnHeader(loadList.header(), l);
    buildTotals(loadList.footer(), l, loadList);

    zreport::Group &product = report.addGroup(l.productGroupName, kProductField);
    product.setReprintOnSubsequentPage(true);
    zreport::Band &productHeader = product.header();
    productHeader.setName(l.productHeaderName);
    productHeader.setHeight(kProductHeaderHeightMm);
    productHeader
        .addRectangle(QStringLiteral("ppShapeProduto"),
                      {0, 0, kFrameWidthMm, kProductHeaderHeightMm})
        .setFillColor(QColor(212, 212, 212));
    productHeader.addLabel(l.productLabelName, {}, {2.102, 0.791, 191.030, 3.971}, arial(6, false),
                           Alignment::Left);
    product.footer().setName(l.productFooterName);
    product.footer().setHeight(0);

    buildDetail(report.detail(), l);

    zreport::Band &summary = report.summary();
    summary.setName(l.summaryName);
    summary.setHeight(l.summaryHeightMm);
    if (!l.footnotes.isEmpty()) {
        summary.setGrowsWithContent(true);
        auto &memo = summary.addMemo(QStringLiteral("ppMemo1"), l.footnotes,
                                     {0.529, 0.794, 195.792, 29.369}, arial(6, false));
        memo.setKeepEmptyLines(true);
    }

    zreport::Band &footer = report.pageFooter();
    footer.setName(l.pageFooterName);
    footer.setHeight(kPageFooterHeightMm);
    footer.addLabel(QStringLiteral("ppLabelPagina"), QStringLiteral("Página"),
                    {186.807, 0.265, 6.350, 2.645}, arial(6, false), Alignment::Left);
    // The number's box is one digit wide; it widens to the right for longer numbers.
    footer
        .addSystemVariable(QStringLiteral("ppSystemVariable1"),
                           zreport::SystemVariableKind::PageNumber, {195.009, 0.000, 1.058, 2.646},
                           arial(6, true), Alignment::Left)
        .setAutoSize(true);
    addLabel(footer, l.pageFooterNote);
}

} // namespace r206
