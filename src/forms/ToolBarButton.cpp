// The tool-bar button of the form family.
#include "forms/ToolBarButton.h"

#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace zelta {

namespace {

const QColor kNavy(0, 0, 128);
constexpr int kGlyphPx = 12; // leaves the caption its line within the 26-pixel height
constexpr int kGlyphTop = 1;

} // namespace

ToolBarButton::ToolBarButton(QWidget *parent, const QString &componentName, const QString &caption,
                             const QString &hint, const QIcon &glyph)
    : QToolButton(parent) {
    setObjectName(componentName);
    setText(caption);
    setToolTip(hint);
    setIcon(glyph);
    setIconSize(QSize(kGlyphPx, kGlyphPx));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    setFont(zui::formFont(11, true));
    QPalette navy = palette();
    navy.setColor(QPalette::ButtonText, kNavy);
    setPalette(navy);
    // The style's padding would push the caption out of the 26 pixels.
    setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; color: #000080; }"
                                 "QToolButton:disabled { color: #808080; }"));
    QObject::connect(this, &QToolButton::clicked, this, [this] {
        const ClickHandler handler = onClick_; // the handler may rebind the button
        if (handler) {
            zui::dispatch(this, [&] { handler(this); });
        }
    });
}

bool ToolBarButton::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip && !showHint_) {
        event->ignore();
        return true;
    }
    return QToolButton::event(event);
}

void ToolBarButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The raised panel of hover and press, without the style's contents.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const bool enabled = isEnabled();
    const QRect glyphRect((width() - kGlyphPx) / 2, kGlyphTop, kGlyphPx, kGlyphPx);
    icon().paint(&painter, glyphRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);

    const QFontMetrics metrics(font());
    const QRect captionRect(0, height() - metrics.height(), width(), metrics.height());
    painter.setFont(font());
    painter.setPen(enabled ? kNavy : QColor(0x80, 0x80, 0x80));
    // The access key underlined, as on the other windows' speed buttons.
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
}

} // namespace zelta
