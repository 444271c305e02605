// What the numeric field paints while it does not have the focus, checked on rendered images:
// the text (grouped or fixed) is compared pixel for pixel with the same text drawn alone, and
// its position with the alignment rules.
#include "controls/TNumEdit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zelta {
namespace {

// Exposes the rectangle inside the frame, where the field paints its value.
class ProbeEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    QRect contents() const {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    }
};

QRect inkBox(const QImage &image, const QRect &area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The text drawn alone with its origin (left, top of the line) at (10, 10): its ink, and
// where the ink starts relative to the origin.
struct Reference {
    QImage ink;
    QPoint offset;
};

Reference reference(const QString &text, const QFont &font, QColor pen, QColor background) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(pen);
        painter.drawText(10, 10 + metrics.ascent(), text);
    }
    const QRect box = inkBox(image, image.rect(), background.rgb());
    return {image.copy(box), box.topLeft() - QPoint(10, 10)};
}

class TNumEditPaint : public ::testing::Test {
protected:
    void SetUp() override {
        auto *layout = new QHBoxLayout(&window);
        edit = new ProbeEdit(&window);
        elsewhere = new TNumEdit(&window);
        edit->setFixedSize(160, 26);
        layout->addWidget(edit);
        layout->addWidget(elsewhere);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        elsewhere->setFocus();
        edit->setValue(1234567.891);
    }

    QColor base() const {
        return edit->palette().color(edit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::Base);
    }

    // Checks that the field shows `text` in `pen`, and nothing else inside its frame when it is
    // not focused; with an origin (widget coordinates, left and top of the line), also where.
    void expectText(const QString &text, QColor pen, std::optional<QPoint> origin = {}) {
        const QImage shot = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Reference ref = reference(text, edit->font(), pen, base());
        std::optional<QPoint> found;
        for (int y = 0; !found && y + ref.ink.height() <= shot.height(); ++y) {
            for (int x = 0; !found && x + ref.ink.width() <= shot.width(); ++x) {
                if (shot.copy(x, y, ref.ink.width(), ref.ink.height()) == ref.ink) {
                    found = QPoint(x, y);
                }
            }
        }
        ASSERT_TRUE(found) << text.toStdString() << " not painted";
        if (!edit->hasFocus()) {
            const QRect ink = inkBox(shot, edit->contents().adjusted(1, 1, -1, -1), base().rgb());
            EXPECT_EQ(ink, QRect(*found, ref.ink.size()));
        }
        if (origin) {
            EXPECT_EQ(*found - ref.offset, *origin);
        }
    }

    int advance(const QString &text) const { return edit->fontMetrics().horizontalAdvance(text); }

    QWidget window;
    ProbeEdit *edit = nullptr;
    TNumEdit *elsewhere = nullptr;
};

TEST_F(TNumEditPaint, MarginsFollowTheBorder) {
    EXPECT_EQ(edit->unfocusedTextOffset(),
              QPoint(3, 1)); // Qt's 2 px text margin + 1 for the 3D border
    edit->setCtl3D(false);
    EXPECT_EQ(edit->unfocusedTextOffset(), QPoint(4, 2));
    edit->setFrame(false);
    EXPECT_EQ(edit->unfocusedTextOffset(), QPoint(2, 0));
    edit->setFrame(true);
    edit->setCtl3D(true);
    edit->setTextMargins(5, 0, 0, 0);
    EXPECT_EQ(edit->unfocusedTextOffset(), QPoint(8, 1));
}

TEST_F(TNumEditPaint, RightAlignedGrouped) {
    const QString text = QStringLiteral("1.234.567,89");
    const QRect c = edit->contents();
    const QPoint m = edit->unfocusedTextOffset();
    // The text ends a margin and one pixel short of the right edge.
    expectText(text, edit->palette().color(QPalette::Active, QPalette::Text),
               QPoint(c.x() + c.width() - advance(text) - m.x() - 1, c.y() + m.y()));
}

TEST_F(TNumEditPaint, LeftAlignedFixed) {
    edit->setAlignment(Qt::AlignLeft);
    edit->setShowSeparator(false);
    const QRect c = edit->contents();
    const QPoint m = edit->unfocusedTextOffset();
    expectText(QStringLiteral("1234567,89"),
               edit->palette().color(QPalette::Active, QPalette::Text), c.topLeft() + m);
}

TEST_F(TNumEditPaint, Centred) {
    edit->setAlignment(Qt::AlignHCenter);
    const QString text = QStringLiteral("1.234.567,89");
    const QRect c = edit->contents();
    expectText(
        text, edit->palette().color(QPalette::Active, QPalette::Text),
        QPoint(c.x() + (c.width() - advance(text)) / 2, c.y() + edit->unfocusedTextOffset().y()));
}

TEST_F(TNumEditPaint, FixedWhileFocused) {
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // No selection and no caret, so that only the text is ink.
    edit->setReadOnly(true);
    edit->deselect();
    expectText(QStringLiteral("1234567,89"),
               edit->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(edit->text(), "1234567,89");
}

TEST_F(TNumEditPaint, GreyWhenDisabled) {
    const QColor grey = edit->palette().color(QPalette::Disabled, QPalette::Text);
    ASSERT_NE(grey, edit->palette().color(QPalette::Active, QPalette::Text));
    edit->setEnabled(false);
    expectText(QStringLiteral("1.234.567,89"), grey);
}

TEST_F(TNumEditPaint, FlatFieldGetsAThinFrame) {
    edit->setCtl3D(false);
    edit->setAlignment(Qt::AlignLeft);
    const QImage shot = edit->grab().toImage();
    const QRect c = edit->contents();
    const QRgb frame = edit->palette().color(QPalette::Active, QPalette::WindowText).rgb();
    EXPECT_EQ(shot.pixel(c.topLeft()), frame);
    EXPECT_EQ(shot.pixel(c.bottomRight()), frame);
    EXPECT_EQ(shot.pixel(c.center().x(), c.top()), frame);
    // Left alignment keeps its offset from the edge of the unshrunk rectangle.
    expectText(QStringLiteral("1.234.567,89"),
               edit->palette().color(QPalette::Active, QPalette::Text),
               c.topLeft() + edit->unfocusedTextOffset());
}

TEST_F(TNumEditPaint, EmptyFieldPaintsZero) {
    edit->setText(QString());
    expectText(QStringLiteral("0,00"), edit->palette().color(QPalette::Active, QPalette::Text));
}

} // namespace
} // namespace zelta
