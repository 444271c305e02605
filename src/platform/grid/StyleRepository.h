// A repository of grid styles and style sheets, as data our item views can draw with: a style
// sets any of background, font and text colour (what it leaves unset stays the grid's), a style
// sheet maps the elements of a view (content, rows, selection, header, ...) to styles.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zgrid {

enum class ViewElement {
    Content,
    ContentEven,
    ContentOdd,
    Inactive, // selection while the view has no focus
    Selection,
    Footer,
    Group,
    GroupByBox,
    Header,
    Indicator,
    Preview,
    BandHeader, // banded views only
};

enum class Charset { Default, Ansi };

struct GridStyle {
    QString name;
    std::optional<QColor> color;     // background
    std::optional<QString> fontName; // family
    std::optional<int> fontPixels;   // character height in pixels at 96 dpi (11 is about 8 pt)
    bool bold = false;
    std::optional<QColor> textColor;
    Charset charset = Charset::Default;

    bool setsFont() const { return fontName.has_value() || fontPixels.has_value(); }
    // The base font with what this style sets.
    QFont font(const QFont &base) const;
};

struct StyleSheet {
    QString name;
    QString caption;
    QHash<ViewElement, QString> styles; // element -> style name
};

class StyleRepository : public QObject {
    Q_OBJECT
public:
    StyleRepository(QObject *parent, const QString &componentName);

    void addStyle(GridStyle style); // replaces a style of the same name
    void addStyleSheet(StyleSheet sheet);

    const GridStyle *style(const QString &name) const; // null when unknown
    const StyleSheet *styleSheet(const QString &name) const;
    // The style a sheet gives an element; null when the sheet leaves the element to the grid.
    const GridStyle *styleFor(const QString &sheetName, ViewElement element) const;

    QStringList styleNames() const;
    QStringList styleSheetNames() const;

private:
    QList<GridStyle> styles_;
    QList<StyleSheet> sheets_;
};

} // namespace zgrid
