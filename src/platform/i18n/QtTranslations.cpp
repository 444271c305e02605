// Qt's own texts following the active language.
#include "platform/i18n/QtTranslations.h"

#include "platform/i18n/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zi18n {

QtTranslations::QtTranslations(LangDispatcher *dispatcher, QStringList localeNames)
    : QObject(dispatcher)
    , localeNames_(std::move(localeNames))
    , translator_(new QTranslator(this)) {
    connect(dispatcher, &LangDispatcher::languageChanged, this, &QtTranslations::follow);
    follow(dispatcher->activeLanguage());
}

QtTranslations::~QtTranslations() {
    if (!loaded_.isEmpty()) {
        QCoreApplication::removeTranslator(translator_);
    }
}

void QtTranslations::follow(int language) {
    const QString wanted = language >= 1 && language <= localeNames_.size()
                               ? localeNames_.at(language - 1)
                               : QString();
    if (wanted == loaded_) {
        return;
    }
    if (!loaded_.isEmpty()) {
        QCoreApplication::removeTranslator(translator_);
        loaded_.clear();
    }
    // load() empties the translator first, so a missing file leaves no stale texts.
    if (!wanted.isEmpty() &&
        translator_->load(QStringLiteral("qtbase_") + wanted,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator_)) {
        loaded_ = wanted;
    }
}

} // namespace zi18n
