// Language dispatcher: one active language, numbered from 1 in the order of its list, for
// every translator linked to it. Translators find their dispatcher by a link name (the owner's
// component name, a dot and the dispatcher's, e.g. "Module.dispatcher"), so a form created
// anywhere in the library follows the language chosen once.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zi18n {

class Translator;

class LangDispatcher : public QObject {
    Q_OBJECT
public:
    LangDispatcher(QObject *parent, const QString &componentName, QStringList languageNames);
    ~LangDispatcher() override; // forgets its link name; linked translators keep their texts
    LangDispatcher(const LangDispatcher &) = delete;
    LangDispatcher &operator=(const LangDispatcher &) = delete;

    const QStringList &languageNames() const { return languageNames_; }
    int activeLanguage() const { return activeLanguage_; }
    // Takes the number as given (out of range too) and retranslates every linked translator;
    // a translator has no texts for a number outside its list and leaves its form as it is.
    void setActiveLanguage(int language);

    // Makes the dispatcher findable under that name; an empty name withdraws it.
    void setLinkName(const QString &linkName);
    const QString &linkName() const { return linkName_; }
    static LangDispatcher *find(const QString &linkName);

    const QList<Translator *> &translators() const { return translators_; }

signals:
    void languageChanged(int language);

private:
    friend class Translator;
    void link(Translator *translator);
    void unlink(Translator *translator);

    QStringList languageNames_;
    int activeLanguage_ = 1;
    QString linkName_;
    QList<Translator *> translators_; // not owned; each unlinks itself when destroyed
};

} // namespace zi18n
