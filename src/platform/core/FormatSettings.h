// Process-wide number and date formats: the separators that numbers on screen use and the
// short date format through which every date travels as text inside the library. One
// instance per process, shared by every module, as the regional settings of the system are.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zelta {

struct FormatSettings {
    QChar decimalSeparator{u','};                          // between integer part and decimals
    QChar thousandSeparator{u'.'};                         // between groups of three digits
    QChar dateSeparator{u'/'};                             // stands for '/' in date formats
    QChar timeSeparator{u':'};                             // stands for ':' in date-time formats
    QString shortDateFormat{QStringLiteral("dd/mm/yyyy")}; // d, m, y letters, any case

    // The separators of a locale, keeping the short date format as it is.
    static FormatSettings fromLocale(const QLocale &locale);

    // The process's settings; starts from the system locale's separators.
    static FormatSettings &current();
};

// Restores the process's settings when it leaves scope (tests switch separators).
class FormatSettingsGuard {
public:
    FormatSettingsGuard()
        : saved_(FormatSettings::current()) {}
    ~FormatSettingsGuard() { FormatSettings::current() = saved_; }
    FormatSettingsGuard(const FormatSettingsGuard &) = delete;
    FormatSettingsGuard &operator=(const FormatSettingsGuard &) = delete;

private:
    FormatSettings saved_;
};

} // namespace zelta
