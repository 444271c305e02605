// Applying a form's text table to its components when the language changes.
#include "Translator.h"

#include "platform/i18n/LangDispatcher.h"
#include "platform/ui/MessageDlgTexts.h"

#include <QWidget>

namespace zi18n {

Translator::Translator(QWidget *form, const QString &componentName, QStringList languageNames)
    : QObject(form)
    , form_(form)
    , languageNames_(std::move(languageNames)) {
    setObjectName(componentName);
}

Translator::~Translator() {
    if (dispatcher_ != nullptr) {
        dispatcher_->unlink(this);
    }
}

void Translator::addText(const QString &component, const QByteArray &property, QStringList texts) {
    entries_.append({component, property, std::move(texts)});
}

bool Translator::setDispatcherName(const QString &linkName) {
    LangDispatcher *found = LangDispatcher::find(linkName);
    if (found == nullptr) {
        return false;
    }
    if (dispatcher_ != nullptr) {
        dispatcher_->unlink(this);
    }
    dispatcher_ = found;
    dispatcher_->link(this);
    setActiveLanguage(dispatcher_->activeLanguage());
    return true;
}

void Translator::setActiveLanguage(int language) {
    activeLanguage_ = language;
    const qsizetype column = language - 1;
    if (column < 0 || column >= languageNames_.size()) {
        return;
    }
    for (const Entry &e : entries_) {
        if (column >= e.texts.size()) {
            continue;
        }
        if (QObject *t = target(e.component)) {
            t->setProperty(e.property.constData(), e.texts.at(column));
        }
    }
    if (carriesMessageDlgTexts_) {
        zui::MessageDlgTexts::setCurrent(zui::MessageDlgTexts::forLanguage(language));
    }
}

QObject *Translator::target(const QString &component) const {
    if (form_ == nullptr) {
        return nullptr;
    }
    if (component.isEmpty() || component == form_->objectName()) {
        return form_;
    }
    return form_->findChild<QObject *>(component);
}

} // namespace zi18n
