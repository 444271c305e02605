// Base of everything placed on a band: a name (the report author's, unique in a report), a
// box in millimetres relative to the band's top left, and visibility. TextComponent adds what
// every text-bearing component shares: font, alignment, sizing and wrapping.
#pragma once

#include "platform/report/FontSpec.h"

#include <QRectF>
#include <QString>

namespace zreport {

class PrintContext;

enum class ComponentKind { Label, DBText, DBCalc, Memo, DBMemo, SystemVariable, Rectangle, Line };

class Component {
public:
    Component(ComponentKind kind, QString name, QRectF boxMm)
        : kind_(kind)
        , name_(std::move(name))
        , box_(boxMm) {}
    virtual ~Component() = default;
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    ComponentKind kind() const { return kind_; }
    const QString &name() const { return name_; }

    QRectF box() const { return box_; } // mm: left, top, width, height inside the band
    void setBox(const QRectF &boxMm) { box_ = boxMm; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    bool isText() const {
        return kind_ != ComponentKind::Rectangle && kind_ != ComponentKind::Line;
    }

private:
    ComponentKind kind_;
    QString name_;
    QRectF box_;
    bool visible_{true};
};

class TextComponent : public Component {
public:
    TextComponent(ComponentKind kind, QString name, QRectF boxMm, FontSpec font,
                  Alignment alignment)
        : Component(kind, std::move(name), boxMm)
        , font_(std::move(font))
        , alignment_(alignment) {}

    // The text as it prints in this context; lines are separated by '\n'.
    virtual QString text(const PrintContext &context) const = 0;

    const FontSpec &font() const { return font_; }
    void setFont(const FontSpec &font) { font_ = font; }

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }

    // The box takes the text's width and height; left, centre or right edge stays put.
    bool isAutoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    // Lines longer than the box break between words (inside a word when one word is wider).
    bool isWordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }

    // The box grows downwards with its lines, and its band with it when the band may grow.
    bool isStretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    // A line wider than the box widens it to the right, its left edge kept, up to this edge of
    // the band (mm from the band's left); the line does not wrap then. 0: the box keeps its
    // width.
    double growRightToMm() const { return growRightToMm_; }
    void setGrowRightToMm(double edgeMm) { growRightToMm_ = edgeMm; }

    // Moves down by as much as `other`, a text placed before this one on the same band, moved
    // down and grew, so that a text above that takes more lines pushes this one down instead of
    // printing over it. Null: stays where its box says.
    const TextComponent *shiftRelativeTo() const { return shiftRelativeTo_; }
    void setShiftRelativeTo(const TextComponent *other) { shiftRelativeTo_ = other; }

    // Empty lines print as blank lines; off, they are dropped.
    bool keepsEmptyLines() const { return keepEmptyLines_; }
    void setKeepEmptyLines(bool on) { keepEmptyLines_ = on; }

private:
    FontSpec font_;
    Alignment alignment_;
    bool autoSize_{false};
    bool wordWrap_{false};
    bool stretch_{false};
    bool keepEmptyLines_{true};
    double growRightToMm_{0};
    const TextComponent *shiftRelativeTo_{nullptr};
};

} // namespace zreport
