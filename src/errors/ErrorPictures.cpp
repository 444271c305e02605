// Drawing the error dialog's background and icon.
#include "ErrorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kNavy(0x0A, 0x24, 0x6A);
const QColor kPanelLight(0x3A, 0x6E, 0xA5);
constexpr int kPanelWidth = 150; // px: the message area starts a little to its right

} // namespace

QPixmap erroBackgroundPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient panel(0, 0, 0, size.height());
    panel.setColorAt(0, kPanelLight);
    panel.setColorAt(1, kNavy);
    p.fillRect(QRect(0, 0, kPanelWidth, size.height()), panel);

    // A large, faint warning sign on the panel.
    const QRectF sign(25, 45, 100, 100);
    p.setPen(QPen(QColor(255, 255, 255, 70), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sign);
    QFont font = p.font();
    font.setPixelSize(72);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawText(sign, Qt::AlignCenter, QStringLiteral("!"));

    // Rule between the icon row and the message, and the frame the window lacks.
    p.setPen(QPen(QColor(0xD4, 0xD0, 0xC8), 1));
    p.drawLine(QPointF(kPanelWidth + 9, 66.5), QPointF(size.width() - 15, 66.5));
    p.setPen(QPen(kNavy, 1));
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return picture;
}

QPixmap erroIconPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0, QColor(0xE8, 0x4A, 0x3C));
    fill.setColorAt(1, QColor(0xA8, 0x1E, 0x14));
    p.setPen(QPen(QColor(0x80, 0x10, 0x08), 1.5));
    p.setBrush(fill);
    p.drawEllipse(disc);

    // White exclamation mark: a tapered bar and a dot.
    const double cx = disc.center().x();
    const double top = disc.top() + disc.height() * 0.2;
    const double bottom = disc.top() + disc.height() * 0.62;
    QPainterPath bar;
    bar.moveTo(cx - disc.width() * 0.08, top);
    bar.lineTo(cx + disc.width() * 0.08, top);
    bar.lineTo(cx + disc.width() * 0.04, bottom);
    bar.lineTo(cx - disc.width() * 0.04, bottom);
    bar.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(bar);
    const double r = disc.width() * 0.065;
    p.drawEllipse(QPointF(cx, disc.top() + disc.height() * 0.76), r, r);
    return picture;
}
