// The text of an INI file as its owner wrote it, read and changed line by line. A value is
// everything after the first '=' of its line, exactly: commas, ';', '#', '\', '=' and blanks
// at its ends included (Qt's INI reader takes "a,b,c" for a list and cuts "ti;ger" at the
// ';', which lost passwords). Only a value written whole in double quotes is unquoted, with
// \" and \\ inside, so values saved quoted keep working. Changing a key rewrites its line
// alone and leaves every other line, comments included, as it was.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelta {

class IniText {
public:
    explicit IniText(const QString &text);

    // The value of `key` in [group] (the last line that sets it); none when no line does.
    std::optional<QString> value(const QString &group, const QString &key) const;
    // Sets `key` in [group], adding the key (and the group) when missing. Throws
    // std::invalid_argument for a value with a line break, which no line can hold.
    void setValue(const QString &group, const QString &key, const QString &value);

    QString text() const;

private:
    // The index of the line that sets `key` in [group] and of the group's last line; -1 each
    // when there is none.
    struct Place {
        qsizetype keyLine = -1;
        qsizetype groupEnd = -1;
    };
    Place find(const QString &group, const QString &key) const;

    QStringList lines_; // without their line ends
};

} // namespace zelta
