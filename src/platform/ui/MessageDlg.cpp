// Building and running the library's message boxes.
#include "MessageDlg.h"

#include "platform/ui/MessageDlgTexts.h"

#include <QGuiApplication>
#include <QPushButton>

namespace zui {

namespace {

struct ButtonEntry {
    MsgDlgButton button;
    QString MessageDlgTexts::*caption;
    ModalResult result;
};

// In the order the buttons stand in the box. Every button gets the one role ActionRole: the
// box groups buttons by role in the platform's order, which would break this order up; the
// result comes from the button itself, and Enter and Esc are set below.
const ButtonEntry kButtons[] = {
    {MsgDlgButton::Yes, &MessageDlgTexts::yes, mrYes},
    {MsgDlgButton::No, &MessageDlgTexts::no, mrNo},
    {MsgDlgButton::OK, &MessageDlgTexts::ok, mrOk},
    {MsgDlgButton::Cancel, &MessageDlgTexts::cancel, mrCancel},
    {MsgDlgButton::Abort, &MessageDlgTexts::abort, mrAbort},
    {MsgDlgButton::Retry, &MessageDlgTexts::retry, mrRetry},
    {MsgDlgButton::Ignore, &MessageDlgTexts::ignore, mrIgnore},
    {MsgDlgButton::All, &MessageDlgTexts::all, mrAll},
    {MsgDlgButton::NoToAll, &MessageDlgTexts::noToAll, mrNoToAll},
    {MsgDlgButton::YesToAll, &MessageDlgTexts::yesToAll, mrYesToAll},
    {MsgDlgButton::Help, &MessageDlgTexts::help, mrHelp},
};

const char kResultProperty[] = "modalResult";

} // namespace

std::unique_ptr<QMessageBox> createMessageDlg(const QString &text, MsgDlgType type,
                                              MsgDlgButtons buttons, QWidget *parent) {
    const MessageDlgTexts &texts = MessageDlgTexts::current();
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(text);
    switch (type) {
    case MsgDlgType::Warning:
        box->setIcon(QMessageBox::Warning);
        box->setWindowTitle(texts.warning);
        break;
    case MsgDlgType::Error:
        box->setIcon(QMessageBox::Critical);
        box->setWindowTitle(texts.error);
        break;
    case MsgDlgType::Information:
        box->setIcon(QMessageBox::Information);
        box->setWindowTitle(texts.information);
        break;
    case MsgDlgType::Confirmation:
        box->setIcon(QMessageBox::Question);
        box->setWindowTitle(texts.confirm);
        break;
    case MsgDlgType::Custom:
        box->setIcon(QMessageBox::NoIcon);
        box->setWindowTitle(QGuiApplication::applicationDisplayName());
        break;
    }

    QPushButton *defaultButton = nullptr;
    QPushButton *escapeButton = nullptr;
    for (const ButtonEntry &entry : kButtons) {
        if (!buttons.testFlag(entry.button)) {
            continue;
        }
        QPushButton *b = box->addButton(texts.*entry.caption, QMessageBox::ActionRole);
        b->setProperty(kResultProperty, static_cast<int>(entry.result));
        // OK, else Yes, answers Enter; Cancel, else No, answers Esc.
        if (entry.result == mrOk || (entry.result == mrYes && defaultButton == nullptr)) {
            defaultButton = b;
        }
        if (entry.result == mrCancel || (entry.result == mrNo && escapeButton == nullptr)) {
            escapeButton = b;
        }
    }
    if (defaultButton != nullptr) {
        box->setDefaultButton(defaultButton);
    }
    if (escapeButton != nullptr) {
        box->setEscapeButton(escapeButton);
    } else if (buttons == MsgDlgButtons(MsgDlgButton::OK)) {
        box->setEscapeButton(defaultButton);
    }
    return box;
}

namespace {

ModalResult run(QMessageBox &box) {
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == nullptr) {
        return mrCancel;
    }
    return static_cast<ModalResult>(clicked->property(kResultProperty).toInt());
}

} // namespace

ModalResult messageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons,
                       QWidget *parent) {
    return run(*createMessageDlg(text, type, buttons, parent));
}

ModalResult messageBox(const QString &text, const QString &title, MsgDlgType type,
                       MsgDlgButtons buttons, QWidget *parent) {
    std::unique_ptr<QMessageBox> box = createMessageDlg(text, type, buttons, parent);
    box->setWindowTitle(title);
    return run(*box);
}

} // namespace zui
