// A form's translator: a table of the form's texts in each language, applied to the form's
// components by object name and Qt property ("windowTitle", "text", "toolTip", ...). Linked to
// a dispatcher, it follows the dispatcher's active language, taking it at once on linking.
// A translator may also carry the titles and captions of message boxes, which then follow its
// language too.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace zi18n {

class LangDispatcher;

class Translator : public QObject {
    Q_OBJECT
public:
    // Owned by the form it translates.
    Translator(QWidget *form, const QString &componentName, QStringList languageNames);
    ~Translator() override; // unlinks from its dispatcher

    // One entry: the component (its object name in the form; empty for the form itself), the
    // property to set and one text per language, in the order of the languages.
    void addText(const QString &component, const QByteArray &property, QStringList texts);
    void setCarriesMessageDlgTexts(bool carries) { carriesMessageDlgTexts_ = carries; }

    // Links to the dispatcher of that link name and takes its language; false when no
    // dispatcher has that name (the translator then stays as it is).
    bool setDispatcherName(const QString &linkName);
    LangDispatcher *dispatcher() const { return dispatcher_; }

    int activeLanguage() const { return activeLanguage_; }
    // Applies the texts of language number `language` (from 1); outside the list nothing changes.
    void setActiveLanguage(int language);

    const QStringList &languageNames() const { return languageNames_; }

private:
    friend class LangDispatcher;
    void detachFromDispatcher() { dispatcher_ = nullptr; }
    QObject *target(const QString &component) const;

    struct Entry {
        QString component;
        QByteArray property;
        QStringList texts; // index 0 = language 1
    };
    QWidget *form_; // owner
    QStringList languageNames_;
    QList<Entry> entries_;
    LangDispatcher *dispatcher_ = nullptr;
    int activeLanguage_ = 1;
    bool carriesMessageDlgTexts_ = false;
};

} // namespace zi18n
