// The two layouts of report R206 as data: the traceability annex (SIF) and the check list of
// the traceability origin (conference). A layout is a table of bands, columns, captions,
// footnote markers, boxes, fonts and formats; buildReport() turns one into a report of the
// engine. The conference layout is written as its differences from the SIF one, so the shared
// geometry lives in one place.
#pragma once

#include "platform/report/FontSpec.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zreport {
class Report;
}

namespace r206 {

// A fixed text of a band. An empty box size means the box takes the text's size.
struct LayoutLabel {
    QString name;
    QString text;
    QRectF boxMm; // inside the band
    double sizePt;
    bool bold;
    zreport::Alignment alignment;
    // A text longer than the box: breaks into lines and lets the band grow (wordWrap), widens
    // the box about its anchor (autoSize) or to the right up to growRightToMm (mm from the
    // band's left, 0: off); none of them, it is cut at the box.
    bool wordWrap{false};
    bool autoSize{false};
    double growRightToMm{0};
    // An earlier label of the band whose growth pushes this one down; empty: none.
    QString shiftsWith{};
};

// One column of the lot table: its cell in the column header and in the detail band, the
// caption, the footnote marker and the field text.
struct LayoutColumn {
    QString caption;
    std::optional<QPointF> markerMm; // left, top of "(n)" in the header cell; none: no marker
    QString marker;
    double headerCellLeftMm; // the header's cells sit a few hundredths off the detail's
    double cellLeftMm;
    double cellWidthMm;
    double captionLeftMm;
    double captionWidthMm;
    QString field;
    double textLeftMm;
    double textWidthMm;
    QString format; // display format; empty: the value's plain text
    bool bold;      // of the field text
};

// A total of the load-list footer.
struct LayoutTotal {
    QString name;
    QString field;
    double leftMm;
    double widthMm;
    QString format;
};

struct ReportLayout {
    QString reportName;
    QString pipelineName;

    QString pageHeaderName;
    double pageHeaderHeightMm;
    std::vector<LayoutLabel> pageHeaderLabels;

    // Outer group: one load list.
    QString loadListGroupName;
    QString loadListHeaderName;
    QString loadListFooterName;
    // Inner group: one product, with the product caption set by the header's handler.
    QString productGroupName;
    QString productHeaderName;
    QString productFooterName;
    QString productLabelName;

    QString detailName;
    std::vector<LayoutColumn> columns; // the last column is closed by the frame
    std::vector<LayoutTotal> totals;   // QUANTIDADE_CAIXA, PESO_BRUTO, PESO

    QString summaryName;
    double summaryHeightMm;
    QStringList footnotes; // the summary memo's lines; none: the summary prints nothing

    QString pageFooterName;
    LayoutLabel pageFooterNote; // the line at the left of the page footer
};

// Field names the print handlers read.
inline constexpr const char *kLoadListField = "SEQUENCIAL_ROMANEIO";
inline constexpr const char *kProductField = "CODIGO_PRODUTO";
inline constexpr const char *kProductDescriptionField = "DESCRICAO_PRODUTO";

// The annex titled "ANEXO V" (RB_Relatorio), with the title line ppLabelRstrebilidade and the
// certificate line ppLabelCertificado, which the print handler fills.
const ReportLayout &sifLayout();
// The conference check list (rb_conferencia).
const ReportLayout &conferenceLayout();

// Builds `layout` into an empty report: paper and output settings, bands, groups, components.
void buildReport(zreport::Report &report, const ReportLayout &layout);

} // namespace r206
