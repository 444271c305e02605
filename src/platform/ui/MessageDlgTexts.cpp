// Message box titles and button captions per language.
#include "MessageDlgTexts.h"

namespace zui {

namespace {

MessageDlgTexts &currentTexts() {
    static MessageDlgTexts texts = MessageDlgTexts::english();
    return texts;
}

} // namespace

MessageDlgTexts MessageDlgTexts::english() {
    MessageDlgTexts t;
    t.warning = QStringLiteral("Warning");
    t.error = QStringLiteral("Error");
    t.information = QStringLiteral("Information");
    t.confirm = QStringLiteral("Confirm");
    t.yes = QStringLiteral("&Yes");
    t.no = QStringLiteral("&No");
    t.ok = QStringLiteral("OK");
    t.cancel = QStringLiteral("Cancel");
    t.abort = QStringLiteral("&Abort");
    t.retry = QStringLiteral("&Retry");
    t.ignore = QStringLiteral("&Ignore");
    t.all = QStringLiteral("&All");
    t.noToAll = QStringLiteral("N&o to All");
    t.yesToAll = QStringLiteral("Yes to &All");
    t.help = QStringLiteral("&Help");
    return t;
}

MessageDlgTexts MessageDlgTexts::spanish() {
    MessageDlgTexts t;
    t.warning = QStringLiteral("Advertencia");
    t.error = QStringLiteral("Error");
    t.information = QStringLiteral("Información");
    t.confirm = QStringLiteral("Confirmar");
    t.yes = QStringLiteral("&Sí");
    t.no = QStringLiteral("&No");
    t.ok = QStringLiteral("OK");
    t.cancel = QStringLiteral("Cancelar");
    t.abort = QStringLiteral("&Abortar");
    t.retry = QStringLiteral("&Reintente");
    t.ignore = QStringLiteral("&Pasar por alto");
    t.all = QStringLiteral("&Todo");
    t.noToAll = QStringLiteral("N&o a todo");
    t.yesToAll = QStringLiteral("Sí &a todo");
    t.help = QStringLiteral("&Ayudar");
    return t;
}

MessageDlgTexts MessageDlgTexts::forLanguage(int language) {
    return language == 2 ? spanish() : english();
}

const MessageDlgTexts &MessageDlgTexts::current() {
    return currentTexts();
}

void MessageDlgTexts::setCurrent(const MessageDlgTexts &texts) {
    currentTexts() = texts;
}

} // namespace zui
