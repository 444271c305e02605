// INI text read and changed line by line, values taken exactly as written.
#include "IniText.h"

#include <stdexcept>

namespace zelta {

namespace {

// The group a "[name]" line opens, or none.
std::optional<QString> groupOf(const QString &line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']')) {
        return t.mid(1, t.size() - 2).trimmed();
    }
    return std::nullopt;
}

bool isComment(const QString &line) {
    const QString t = line.trimmed();
    return t.startsWith(u';') || t.startsWith(u'#');
}

QString unquoted(const QString &raw) {
    if (raw.size() < 2 || !raw.startsWith(u'"') || !raw.endsWith(u'"')) {
        return raw;
    }
    QString out;
    for (qsizetype i = 1; i < raw.size() - 1; ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size() - 1 &&
            (raw[i + 1] == u'"' || raw[i + 1] == u'\\')) {
            ++i;
        }
        out += raw[i];
    }
    return out;
}

// A value as a line holds it: as it is, unless it would read back as a quoted one.
QString written(const QString &value) {
    if (!(value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))) {
        return value;
    }
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

IniText::IniText(const QString &text)
    : lines_(text.split(u'\n')) {
    for (QString &line : lines_) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    if (!lines_.isEmpty() && lines_.last().isEmpty()) {
        lines_.removeLast(); // after the last line end
    }
}

IniText::Place IniText::find(const QString &group, const QString &key) const {
    Place place;
    bool inGroup = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString &line = lines_[i];
        if (const std::optional<QString> g = groupOf(line)) {
            inGroup = *g == group;
            if (inGroup) {
                place.groupEnd = i;
            }
            continue;
        }
        if (!inGroup) {
            continue;
        }
        place.groupEnd = i;
        const qsizetype eq = line.indexOf(u'=');
        if (!isComment(line) && eq > 0 && line.left(eq).trimmed() == key) {
            place.keyLine = i;
        }
    }
    return place;
}

std::optional<QString> IniText::value(const QString &group, const QString &key) const {
    const Place place = find(group, key);
    if (place.keyLine < 0) {
        return std::nullopt;
    }
    const QString &line = lines_[place.keyLine];
    return unquoted(line.mid(line.indexOf(u'=') + 1));
}

void IniText::setValue(const QString &group, const QString &key, const QString &value) {
    if (value.contains(u'\n') || value.contains(u'\r')) {
        throw std::invalid_argument("a settings value cannot hold a line break");
    }
    const QString line = key + u'=' + written(value);
    const Place place = find(group, key);
    if (place.keyLine >= 0) {
        lines_[place.keyLine] = line;
    } else if (place.groupEnd >= 0) {
        lines_.insert(place.groupEnd + 1, line);
    } else {
        lines_ << u'[' + group + u']' << line;
    }
}

QString IniText::text() const {
    return lines_.isEmpty() ? QString() : lines_.join(u'\n') + u'\n';
}

} // namespace zelta
