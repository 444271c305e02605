// Building the inconsistency report's bands and objects from its layout table.
#include "RelatorioInconsistencias.h"

#include "platform/report/Report.h"

namespace {

using zreport::Alignment;

// Rows name their band by id because the table exists before any report does; bandOf turns the id
// into the band of the report being filled.
enum class BandId { Header, Detail, Footer };
// The kind decides which columns of a row are read. A new kind needs its own case in place, or its
// rows add nothing and raise no error.
enum class Kind { Label, Field, FieldMemo, Line, PrintDate, PageNumber };
// Bit flags in an unscoped enum, so they combine straight into the table's unsigned column: Bold |
// Italic is 3, and fontOf then sets both.
enum Style : unsigned { Plain = 0, Bold = 1, Italic = 2 };

// Positions count from the top left of the item's own band, not of the page: detail fields have
// top 0 although they print below the header.
struct LayoutItem {
    BandId band;
    Kind kind;
    const char *name;
    const char *content; // Label: its caption; Field, FieldMemo: the field
    double leftMm, topMm, widthMm, heightMm;
    double sizePt; // font size; unused by lines
    unsigned style;
    // Ignored for FieldMemo and Line, whose add calls take no alignment.
    Alignment alignment;
};

// 0.75 / 72 × 25.4 = 0.2646 mm, so the stroke just fills a box of kLineBoxMm; change the two
// together.
constexpr double kLineWeightPt = 0.75;
constexpr double kLineBoxMm = 0.265; // one pixel at 96 dpi, the stroke inside it
// Text heights of Arial at the sizes used, one line each.
constexpr double k8 = 3.440;
// The three heights are whole pixels at 96 dpi: 13, 15 and 22 pixels of 0.2646 mm give 3.440,
// 3.969 and 5.821.
constexpr double k9 = 3.969;
constexpr double k14 = 5.821;

// One letter keeps the layout table's columns readable.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Alignment L = Alignment::Left;
constexpr Alignment R = Alignment::Right;
// NOLINTEND(readability-identifier-naming)

// clang-format off
const LayoutItem kLayout[] = {
    {BandId::Header, Kind::Label, "ppLabel1", "Relação Inconsistências Contabilização", 99.748, 11.377, 97.102, k14, 14, Bold, R},
    {BandId::Header, Kind::Line, "ppLine1", nullptr, 0.265, 18.256, 202.142, kLineBoxMm, 0, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel2", "Empresa:", 0.794, 20.638, 14.023, k9, 9, Italic, L},
    {BandId::Header, Kind::Label, "pplbEmpresa", "-", 15.610, 20.638, 113.242, k9, 9, Italic, L},
    {BandId::Header, Kind::Label, "ppLabel3", "Período:", 2.117, 25.400, 12.700, k9, 9, Italic, L},
    {BandId::Header, Kind::Label, "pplbPeriodo", "-", 15.610, 25.400, 67.733, k9, 9, Italic, L},
    {BandId::Header, Kind::Line, "ppLine2", nullptr, 0, 32.808, 202.142, kLineBoxMm, 0, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel5", "Empresa", 0.794, 33.338, 11.113, k8, 8, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel4", "Data", 13.229, 33.338, 5.821, k8, 8, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel8", "Chave", 40.217, 33.338, 8.202, k8, 8, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel6", "Espécie", 49.477, 33.338, 10.054, k8, 8, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel7", "Documento", 86.519, 33.338, 14.288, k8, 8, Plain, L},
    {BandId::Header, Kind::Label, "ppLabel9", "Descrição", 107.950, 33.338, 12.965, k8, 8, Plain, L},
    {BandId::Header, Kind::Line, "ppLine3", nullptr, 0, 37.306, 202.142, kLineBoxMm, 0, Plain, L},

    {BandId::Detail, Kind::Field, "ppDBText5", "CODIGO_EMPRESA", 0.529, 0, 11.113, k8, 8, Plain, R},
    {BandId::Detail, Kind::Field, "ppDBText4", "DATA", 13.229, 0, 16.933, k8, 8, Plain, L},
    {BandId::Detail, Kind::Field, "ppDBText8", "CHAVE", 30.956, 0, 17.463, k8, 8, Plain, R},
    {BandId::Detail, Kind::Field, "ppDBText6", "ESPECIE", 49.213, 0, 35.983, k8, 8, Plain, L},
    {BandId::Detail, Kind::Field, "ppDBText12", "DOCUMENTO", 86.519, 0, 20.638, k8, 8, Plain, L},
    {BandId::Detail, Kind::FieldMemo, "ppDBMemo1", "DESCRICAO_ERRO", 107.950, 0, 85.461, k8, 8, Plain, L},

    {BandId::Footer, Kind::Line, "ppLine6", nullptr, 0, 0, 202.142, kLineBoxMm, 0, Plain, L},
    {BandId::Footer, Kind::Label, "ppLabel28", "Zelta - Sistemas Corporativos - RB", 0, 0.529, 52.652, k9, 9, Plain, L},
    {BandId::Footer, Kind::Label, "ppLabel29", "Emissão:", 138.377, 0.529, 14.023, k9, 9, Plain, L},
    {BandId::Footer, Kind::PrintDate, "ppSystemVariable5", nullptr, 153.723, 0.529, 16.404, k9, 9, Plain, L},
    {BandId::Footer, Kind::Label, "ppLabel30", "Pag.:", 178.859, 0.529, 7.408, k9, 9, Plain, L},
    {BandId::Footer, Kind::PageNumber, "ppSystemVariable6", nullptr, 194.998, 0.529, 1.852, k9, 9, Plain, R},
};
// clang-format on

zreport::FontSpec fontOf(const LayoutItem &item) {
    // Not called for lines, whose size of 0 is no usable font size.
    zreport::FontSpec font;
    font.family = QStringLiteral("Arial");
    font.sizePt = item.sizePt;
    font.bold = (item.style & Bold) != 0;
    font.italic = (item.style & Italic) != 0;
    return font;
}

// Footer leaves the switch and shares the final return, so every path yields a band; without a
// default label, compilers can still warn about an id that has no case.
zreport::Band &bandOf(zreport::Report &report, BandId id) {
    switch (id) {
    case BandId::Header:
        return report.pageHeader();
    case BandId::Detail:
        return report.detail();
    case BandId::Footer:
        break;
    }
    return report.pageFooter();
}

void place(zreport::Band &band, const LayoutItem &item) {
    const QString name = QString::fromLatin1(item.name);
    // Captions carry accents as UTF-8, which fromLatin1 would split into two characters per
    // letter; object names are plain ASCII. A null content, as in lines and system variables,
    // becomes an empty string.
    const QString content = QString::fromUtf8(item.content != nullptr ? item.content : "");
    const QRectF box(item.leftMm, item.topMm, item.widthMm, item.heightMm);
    switch (item.kind) {
    case Kind::Label:
        // Captions size to their text, as drawn; the given width is the text's at design.
        band.addLabel(name, content, box, fontOf(item), item.alignment).setAutoSize(true);
        break;
    case Kind::Field:
        // Here the content is a column name, so it must match a column of the data source the
        // caller attaches.
        band.addDBText(name, content, box, fontOf(item), item.alignment);
        break;
    case Kind::FieldMemo:
        band.addDBMemo(name, content, box, fontOf(item));
        break;
    case Kind::Line:
        band.addLine(name, box, zreport::LineOrientation::Horizontal, kLineWeightPt);
        break;
    case Kind::PrintDate:
        band.addSystemVariable(name, zreport::SystemVariableKind::PrintDate, box, fontOf(item),
                               item.alignment);
        break;
    case Kind::PageNumber:
        band.addSystemVariable(name, zreport::SystemVariableKind::PageNumber, box, fontOf(item),
                               item.alignment);
        break;
    }
}

} // namespace

// Nothing is cleared first, hence the need for an empty report. Bands get their names and heights
// before the table's objects go into them.
void buildRelatorioInconsistencias(zreport::Report &report) {
    report.setName(QStringLiteral("Relatorio"));
    report.setDeviceType(zreport::DeviceType::Screen);
    // A reference into the report's own settings: the assignments below take effect without being
    // written back.
    zreport::PageSetup &page = report.settings().page;
    page.paperWidthMm = 210.079; // A4, paper size code 9
    page.paperHeightMm = 296.863;
    // The side margins leave 210.079 - 12.7 = 197.379 mm. The title and the page number, both
    // right-aligned, end at 196.850, just inside.
    page.marginLeftMm = page.marginTopMm = page.marginRightMm = 6.35;
    page.marginBottomMm = 19.05;

    report.pageHeader().setName(QStringLiteral("ppHeaderBand1"));
    // Must hold the lowest header item, the rule at 37.306 + 0.265 = 37.571 mm.
    report.pageHeader().setHeight(38.1);
    report.detail().setName(QStringLiteral("ppDetailBand1"));
    // Room for one 8 pt line of 3.440 mm. A longer DESCRICAO_ERRO relies on the band growing with
    // its content.
    report.detail().setHeight(3.704);
    report.detail().setGrowsWithContent(true);
    report.pageFooter().setName(QStringLiteral("ppFooterBand1"));
    // The footer texts end at 0.529 + 3.969 = 4.498 mm, within this height.
    report.pageFooter().setHeight(5.027);

    for (const LayoutItem &item : kLayout) {
        place(bandOf(report, item.band), item);
    }
}
