// Message boxes: icon and title by type, buttons in their fixed order on screen with the
// current language's captions, Enter and Esc buttons, and the result of the button pressed.
#include "platform/ui/MessageDlg.h"

#include "platform/ui/MessageDlgTexts.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The captions from left to right, as laid out on screen.
QStringList captionsOnScreen(QMessageBox &box) {
    // A box's buttons have their final places only once it has been shown and its pending events
    // are processed, so both calls come before any position is read.
    box.show();
    QCoreApplication::processEvents();
    QList<QAbstractButton *> buttons = box.buttons();
    // Each button's corner is mapped to the box's own window, so the x values compare whatever
    // widget lies between. The order in which buttons() lists them says nothing about the screen.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QStringList out;
    for (QAbstractButton *b : buttons) {
        out << b->text();
    }
    box.hide();
    return out;
}

class MessageDlgTest : public testing::Test {
protected:
    // The current texts are shared by the whole process. Putting English back keeps a test that
    // switches to Spanish from changing the next one: ReturnsTheResultOfTheButtonPressed looks for
    // "&No" and "Yes to &All" without choosing a language itself.
    void TearDown() override { zui::MessageDlgTexts::setCurrent(zui::MessageDlgTexts::english()); }
};

TEST_F(MessageDlgTest, CaptionsFollowTheLanguage) {
    using B = zui::MsgDlgButton;
    // All eleven buttons at once, so one comparison per language covers each caption and the full
    // order from left to right.
    const zui::MsgDlgButtons all = B::Yes | B::No | B::OK | B::Cancel | B::Abort | B::Retry |
                                   B::Ignore | B::All | B::NoToAll | B::YesToAll | B::Help;
    struct Case {
        int language;
        const char *title;
        QStringList buttons;
    } cases[] = {
        // Portuguese keeps the English words.
        {1,
         "Warning",
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All",
          "Yes to &All", "&Help"}},
        {2,
         "Advertencia",
         {"&Sí", "&No", "OK", "Cancelar", "&Abortar", "&Reintente", "&Pasar por alto", "&Todo",
          "N&o a todo", "Sí &a todo", "&Ayudar"}},
        {3,
         "Warning",
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All",
          "Yes to &All", "&Help"}},
    };
    for (const Case &c : cases) {
        // The language is set before the box is created, and each case gets a new box, so no
        // captions carry over from the case before.
        zui::MessageDlgTexts::setCurrent(zui::MessageDlgTexts::forLanguage(c.language));
        auto box = zui::createMessageDlg(QStringLiteral("x"), zui::MsgDlgType::Warning, all);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title)) << c.language;
        EXPECT_EQ(captionsOnScreen(*box), c.buttons) << c.language;
    }
}

TEST_F(MessageDlgTest, IconTitleAndDefaultButtonsByType) {
    using B = zui::MsgDlgButton;
    zui::MessageDlgTexts::setCurrent(zui::MessageDlgTexts::spanish());
    struct Case {
        zui::MsgDlgType type;
        QMessageBox::Icon icon;
        const char *title;
    } cases[] = {
        {zui::MsgDlgType::Warning, QMessageBox::Warning, "Advertencia"},
        {zui::MsgDlgType::Error, QMessageBox::Critical, "Error"},
        {zui::MsgDlgType::Information, QMessageBox::Information, "Información"},
        {zui::MsgDlgType::Confirmation, QMessageBox::Question, "Confirmar"},
    };
    for (const Case &c : cases) {
        auto box = zui::createMessageDlg(QStringLiteral("x"), c.type, B::Yes | B::No | B::Cancel);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
        // With Yes, No and Cancel present, Enter goes to Yes and Esc to Cancel, for each of the
        // four types.
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Sí"));
        EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Cancelar"));
    }
    auto okOnly = zui::createMessageDlg(QStringLiteral("x"), zui::MsgDlgType::Warning, B::OK);
    // A lone OK has to serve both keys, so the two pointers must be the same button.
    EXPECT_EQ(okOnly->escapeButton(), okOnly->defaultButton());
}

TEST_F(MessageDlgTest, ReturnsTheResultOfTheButtonPressed) {
    using B = zui::MsgDlgButton;
    struct Case {
        const char *press;
        // The empty caption matches no button, so that box is rejected and must give mrCancel,
        // although the set passed to messageDlg has no Cancel button.
        zui::ModalResult expected;
    } cases[] = {{"&No", zui::mrNo}, {"Yes to &All", zui::mrYesToAll}, {"", zui::mrCancel}};
    for (const Case &c : cases) {
        // Set up before messageDlg is called, because that call returns only once the box has
        // closed.
        ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == QString::fromUtf8(c.press)) {
                    b->click();
                }
            }
            // A click on a matching button has already hidden the box. One still visible had no
            // match, and without this reject messageDlg would go on waiting.
            if (box->isVisible()) {
                box->reject(); // closed without a button
            }
        });
        EXPECT_EQ(zui::messageDlg(QStringLiteral("Confirma?"), zui::MsgDlgType::Confirmation,
                                  B::Yes | B::No | B::YesToAll),
                  c.expected)
            << c.press;
    }
}

} // namespace
