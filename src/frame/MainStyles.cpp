// The data module's grid styles and style sheets, as data.
#include "MainStyles.h"

#include "platform/grid/StyleRepository.h"

#include <optional>

namespace {

using zgrid::Charset;
using zgrid::GridStyle;
using zgrid::ViewElement;

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kFace = 0xD4D0C8;
constexpr QRgb kNavy = 0x0A246A;
constexpr QRgb kSteel = 0x3A6EA5;

// Verdana at 11 pixels (about 8 points), ANSI character set.
GridStyle verdana(const char *name, QRgb background, std::optional<QRgb> text) {
    return {QString::fromLatin1(name),
            QColor(background),
            QStringLiteral("Verdana"),
            11,
            false,
            text ? std::optional<QColor>(QColor(*text)) : std::nullopt,
            Charset::Ansi};
}

// Tahoma at 13 pixels (about 10 points), default character set.
GridStyle tahoma(const char *name, QRgb background, QRgb text, bool bold = false) {
    return {QString::fromLatin1(name),
            QColor(background),
            QStringLiteral("Tahoma"),
            13,
            bold,
            QColor(text),
            Charset::Default};
}

// Background and text colour only; the font stays the grid's.
GridStyle colours(const char *name, QRgb background, QRgb text) {
    return {QString::fromLatin1(name),
            QColor(background),
            std::nullopt,
            std::nullopt,
            false,
            QColor(text),
            Charset::Default};
}

} // namespace

void addMainStyles(zgrid::StyleRepository &repository) {
    const GridStyle styles[] = {
        verdana("cxStyle1", kWhite, kBlack),         verdana("cxStyle2", 0xF1F0ED, kBlack),
        verdana("cxStyle3", kWhite, kBlack),         verdana("cxStyle4", kFace, kBlack),
        verdana("cxStyle5", kGrey, kFace),           verdana("cxStyle6", kSteel, kWhite),
        verdana("cxStyle7", 0xDEDEBC, std::nullopt), verdana("cxStyle8", kNavy, kWhite),
        verdana("cxStyle9", kFace, kBlack),          verdana("cxStyle10", kWhite, kNavy),
        verdana("cxStyle11", kNavy, kWhite),         tahoma("cxStyle12", kFace, kBlack),
        tahoma("cxStyle13", kWhite, kBlack),         colours("cxStyle14", kFace, kBlack),
        colours("cxStyle15", kWhite, kBlack),        tahoma("cxStyle16", kFace, kBlack),
        tahoma("cxStyle17", kGrey, kFace),           tahoma("cxStyle18", kSteel, kWhite, true),
        tahoma("cxStyle19", kFace, kBlack, true),    tahoma("cxStyle20", kNavy, kWhite),
        tahoma("cxStyle21", kFace, kBlack, true),    tahoma("cxStyle22", kWhite, kNavy),
        tahoma("cxStyle23", kNavy, kWhite),
    };
    for (const GridStyle &s : styles) {
        repository.addStyle(s);
    }

    const QHash<ViewElement, QString> tableView = {
        {ViewElement::Content, QStringLiteral("cxStyle1")},
        {ViewElement::ContentEven, QStringLiteral("cxStyle2")},
        {ViewElement::ContentOdd, QStringLiteral("cxStyle3")},
        {ViewElement::Inactive, QStringLiteral("cxStyle8")},
        {ViewElement::Selection, QStringLiteral("cxStyle11")},
        {ViewElement::Footer, QStringLiteral("cxStyle4")},
        {ViewElement::Group, QStringLiteral("cxStyle5")},
        {ViewElement::GroupByBox, QStringLiteral("cxStyle6")},
        {ViewElement::Header, QStringLiteral("cxStyle7")},
        {ViewElement::Indicator, QStringLiteral("cxStyle9")},
        {ViewElement::Preview, QStringLiteral("cxStyle10")},
    };
    QHash<ViewElement, QString> bandedView = tableView;
    bandedView.insert(ViewElement::BandHeader, QStringLiteral("cxStyle12"));
    repository.addStyleSheet(
        {QStringLiteral("Default"), QStringLiteral("Windows Standard"), tableView});
    repository.addStyleSheet(
        {QStringLiteral("Default2"), QStringLiteral("Windows Standard"), bandedView});
}
