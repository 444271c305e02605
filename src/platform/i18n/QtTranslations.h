// Qt's own texts (the print dialog, the page set-up, the file dialogs) in the language a
// dispatcher has active, from the translations Qt ships (Debian's qt6-translations-l10n). Each
// dispatcher language has a Qt locale name; a language without one, or whose file is missing or
// holds nothing (Qt's English), leaves Qt's texts in its own English. The translator goes into the
// process's Qt application, so it holds only Qt's own contexts: texts of the host's windows and the
// library's own words are left as they are.
#pragma once

#include <QObject>
#include <QStringList>

class QTranslator;

namespace zi18n {

class LangDispatcher;

class QtTranslations : public QObject {
    Q_OBJECT
public:
    // Owned by `dispatcher`; `localeNames[i]` ("pt_BR", "es", "en") goes with language i + 1.
    QtTranslations(LangDispatcher *dispatcher, QStringList localeNames);
    ~QtTranslations() override; // takes its translator out of the application

    // The Qt locale name now loaded, empty when Qt speaks its own English.
    const QString &loadedLocale() const { return loaded_; }

private:
    void follow(int language);

    QStringList localeNames_;
    QTranslator *translator_ = nullptr; // installed while `loaded_` is not empty
    QString loaded_;
};

} // namespace zi18n
