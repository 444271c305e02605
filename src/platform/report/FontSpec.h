// A font as the report model names it (family, size in points, style, colour) and the
// horizontal alignment of text in its box.
#pragma once

#include <QColor>
#include <QString>

namespace zreport {

struct FontSpec {
    QString family{QStringLiteral("Arial")}; // mapped to an installed face by FontAliases
    double sizePt{10.0};                     // points
    bool bold{false};
    bool italic{false};
    bool underline{false};
    bool strikeOut{false};
    QColor color{Qt::black};

    bool operator==(const FontSpec &) const = default;
};

enum class Alignment { Left, Center, Right };

} // namespace zreport
