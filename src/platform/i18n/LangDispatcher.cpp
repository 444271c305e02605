// The language dispatcher: the active language and the translators linked to it.
#include "LangDispatcher.h"

#include "platform/i18n/Translator.h"

#include <QHash>

namespace zi18n {

namespace {

// Link names of the dispatchers alive, as the system resolves "Module.component" references.
QHash<QString, LangDispatcher *> &registry() {
    static QHash<QString, LangDispatcher *> names;
    return names;
}

} // namespace

LangDispatcher::LangDispatcher(QObject *parent, const QString &componentName,
                               QStringList languageNames)
    : QObject(parent)
    , languageNames_(std::move(languageNames)) {
    setObjectName(componentName);
}

LangDispatcher::~LangDispatcher() {
    setLinkName({});
    for (Translator *t : translators_) {
        t->detachFromDispatcher();
    }
}

void LangDispatcher::setActiveLanguage(int language) {
    activeLanguage_ = language;
    // A translator may be destroyed by a form reacting to the change: iterate over a copy.
    const QList<Translator *> linked = translators_;
    for (Translator *t : linked) {
        if (translators_.contains(t)) {
            t->setActiveLanguage(language);
        }
    }
    emit languageChanged(language);
}

void LangDispatcher::setLinkName(const QString &linkName) {
    auto &names = registry();
    if (!linkName_.isEmpty() && names.value(linkName_) == this) {
        names.remove(linkName_);
    }
    linkName_ = linkName;
    if (!linkName_.isEmpty()) {
        names.insert(linkName_, this);
    }
}

LangDispatcher *LangDispatcher::find(const QString &linkName) {
    return registry().value(linkName, nullptr);
}

void LangDispatcher::link(Translator *translator) {
    if (!translators_.contains(translator)) {
        translators_.append(translator);
    }
}

void LangDispatcher::unlink(Translator *translator) {
    translators_.removeAll(translator);
}

} // namespace zi18n
