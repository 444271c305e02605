// The captioned speed button as painted: a navy caption while it works, and a grey one, with
// its glyph, once it is disabled.
#include "platform/ui/FormControls.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Pixels of the button's lower half (its caption's line) that are navy, (0, 0, 128) give or
// take the anti-aliasing of the text's edges.
int navyCaptionPixels(QToolButton &button) {
    const QImage image = button.grab().toImage();
    int count = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() < 40 && c.green() < 40 && c.blue() > 100;
        }
    }
    return count;
}

TEST(CaptionedSpeedButton, DisabledGreysItsCaption) {
    QWidget window;
    window.resize(200, 80);
    QPixmap glyph(16, 16);
    glyph.fill(Qt::darkGreen);
    QToolButton *button =
        zui::captionedSpeedButton(&window, "B_Localiza", QRect(0, 0, 65, 50),
                                  QStringLiteral("&Localizar"), QString(), QIcon(glyph), 16);
    window.show();
    EXPECT_GT(navyCaptionPixels(*button), 20) << "an enabled caption is navy";
    button->setEnabled(false);
    EXPECT_EQ(navyCaptionPixels(*button), 0) << "a disabled caption keeps its navy";
    EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0, 0, 128));
}

} // namespace
