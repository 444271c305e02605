// Titles and button captions of the library's message boxes, per language. Portuguese keeps
// the English words, as the forms' translators carry them; Spanish has its own. A translator
// that carries these texts makes its language's table the current one when it translates.
#pragma once

#include <QString>

namespace zui {

struct MessageDlgTexts {
    // Titles by box type.
    QString warning, error, information, confirm;
    // Button captions; '&' marks the mnemonic.
    QString yes, no, ok, cancel, abort, retry, ignore, all, noToAll, yesToAll, help;

    static MessageDlgTexts english();
    static MessageDlgTexts spanish();
    // Languages numbered from 1: Portuguese, Spanish, English. Others give the English words.
    static MessageDlgTexts forLanguage(int language);

    // The table message boxes use now; English words until a translator changes it.
    static const MessageDlgTexts &current();
    static void setCurrent(const MessageDlgTexts &texts);
};

} // namespace zui
