// Message boxes of the library: a text, an icon chosen by the box type, and buttons captioned
// from the current MessageDlgTexts. messageDlg() shows the box modally and answers how it was
// closed, messageBox() the same with a title of its own; createMessageDlg() builds it without
// showing it, for callers that drive it.
#pragma once

#include "platform/ui/ModalResult.h"

#include <QFlags>
#include <QMessageBox>
#include <QString>

#include <memory>

namespace zui {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum class MsgDlgButton : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    OK = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

// The box, hidden; each button carries its ModalResult in the property "modalResult".
// The title is the type's title (Custom: the application's display name).
std::unique_ptr<QMessageBox> createMessageDlg(const QString &text, MsgDlgType type,
                                              MsgDlgButtons buttons, QWidget *parent = nullptr);

// Shows the box modally; the result of the button pressed, mrCancel when closed otherwise.
ModalResult messageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons,
                       QWidget *parent = nullptr);

// The same box under a title of the caller's (the application's message box); Confirmation
// gives the question icon.
ModalResult messageBox(const QString &text, const QString &title, MsgDlgType type,
                       MsgDlgButtons buttons, QWidget *parent = nullptr);

} // namespace zui
