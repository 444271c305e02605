// The localiser of the grid and editor pack: reads translations of the pack's built-in texts
// from a file and, when active, puts the chosen language's texts in place of the built-in ones.
//
// File format (UTF-8 text):
//   ; a comment (also '#'); blank lines are ignored
//   [Português (Brasil)]            one section per language, numbered from 0 in file order;
//   GridNoDataInfoText=<Sem dados>  the section name is the language's name; KEY=text, KEY one
//   DateEditToday=Hoje              of GridPack's text keys (any case), text to the end of the
//                                   line, "\n" a line break, "\\" a backslash
// Unknown keys and lines outside a section are ignored; a key a language lacks keeps its
// built-in text.
#pragma once

#include "platform/grid/GridPack.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zgrid {

class Localizer : public QObject {
    Q_OBJECT
public:
    Localizer(QObject *parent, const QString &componentName);

    // Replaces what was loaded; throws std::runtime_error when the file can't be read.
    void loadFromFile(const QString &path);
    void loadFromText(const QString &text);

    int languageCount() const { return static_cast<int>(languages_.size()); }
    QStringList languageNames() const;
    QString translation(int language, PackText id) const; // empty when the language lacks it

    // Language number from 0; -1 for none. Out of range counts as none.
    void setLanguageIndex(int language);
    int languageIndex() const { return languageIndex_; }

    // Active: the chosen language's texts replace the pack's; inactive: built-in texts back.
    void setActive(bool active);
    bool isActive() const { return active_; }

private:
    void apply();

    struct Language {
        QString name;
        QHash<PackText, QString> texts;
    };
    QList<Language> languages_;
    int languageIndex_ = -1;
    bool active_ = false;
};

} // namespace zgrid
