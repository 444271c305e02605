// Loading the grid pack's translations and putting them in place.
#include "Localizer.h"

#include <QFile>

#include <stdexcept>

namespace zgrid {

namespace {

QString unescape(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[++i];
            if (next == u'n') {
                out += u'\n';
            } else {
                out += next;
            }
        } else {
            out += raw[i];
        }
    }
    return out;
}

} // namespace

Localizer::Localizer(QObject *parent, const QString &componentName)
    : QObject(parent) {
    setObjectName(componentName);
}

void Localizer::loadFromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
    loadFromText(QString::fromUtf8(file.readAll()));
}

void Localizer::loadFromText(const QString &text) {
    languages_.clear();
    const QStringList lines = text.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages_.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (languages_.isEmpty() || eq <= 0) {
            continue;
        }
        if (auto id = GridPack::fromKey(line.left(eq).trimmed())) {
            languages_.last().texts.insert(*id, unescape(QStringView(line).mid(eq + 1).trimmed()));
        }
    }
    if (languageIndex_ >= languageCount()) {
        languageIndex_ = -1;
    }
    apply();
}

QStringList Localizer::languageNames() const {
    QStringList names;
    for (const Language &l : languages_) {
        names << l.name;
    }
    return names;
}

QString Localizer::translation(int language, PackText id) const {
    if (language < 0 || language >= languageCount()) {
        return {};
    }
    return languages_.at(language).texts.value(id);
}

void Localizer::setLanguageIndex(int language) {
    languageIndex_ = (language >= 0 && language < languageCount()) ? language : -1;
    apply();
}

void Localizer::setActive(bool active) {
    const bool wasActive = active_;
    active_ = active;
    if (wasActive && !active) {
        GridPack::resetTexts();
    }
    apply();
}

void Localizer::apply() {
    if (!active_) {
        return;
    }
    GridPack::resetTexts();
    if (languageIndex_ < 0) {
        return;
    }
    const Language &l = languages_.at(languageIndex_);
    for (auto it = l.texts.cbegin(); it != l.texts.cend(); ++it) {
        GridPack::setText(it.key(), it.value());
    }
}

} // namespace zgrid
