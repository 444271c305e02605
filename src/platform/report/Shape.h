// Drawn figures: a rectangle with a frame and an optional fill, and a straight line of a
// given weight. Either may take the full height of its band when the band grows.
#pragma once

#include "platform/report/Component.h"

#include <QColor>

namespace zreport {

class Shape : public Component {
public:
    using Component::Component;

    QColor penColor() const { return penColor_; }
    void setPenColor(const QColor &color) { penColor_ = color; }

    // Height follows the band's printed height (the top stays where it is).
    bool isParentHeight() const { return parentHeight_; }
    void setParentHeight(bool on) { parentHeight_ = on; }

private:
    QColor penColor_{Qt::black};
    bool parentHeight_{false};
};

class Rectangle : public Shape {
public:
    Rectangle(QString name, QRectF boxMm)
        : Shape(ComponentKind::Rectangle, std::move(name), boxMm) {}

    // Frame stroke in points, centred on the box's edges; 0 draws no frame. The default is
    // one pixel of a 96 dpi screen.
    double frameWidthPt() const { return frameWidthPt_; }
    void setFrameWidthPt(double pt) { frameWidthPt_ = pt; }

    QColor fillColor() const { return fill_; } // invalid: not filled
    void setFillColor(const QColor &color) { fill_ = color; }

private:
    double frameWidthPt_{0.75};
    QColor fill_;
};

enum class LineOrientation { Horizontal, Vertical };

class Line : public Shape {
public:
    // The stroke lies inside the box along its top edge (horizontal) or left edge (vertical).
    Line(QString name, QRectF boxMm, LineOrientation orientation, double weightPt)
        : Shape(ComponentKind::Line, std::move(name), boxMm)
        , orientation_(orientation)
        , weightPt_(weightPt) {}

    LineOrientation orientation() const { return orientation_; }
    double weightPt() const { return weightPt_; }
    void setWeightPt(double pt) { weightPt_ = pt; }

private:
    LineOrientation orientation_;
    double weightPt_;
};

} // namespace zreport
