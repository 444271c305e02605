#include "platform/core/DateTime.h"

#include "platform/core/DisplayFormat.h"
#include "platform/core/FormatSettings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

using namespace zelta;

TEST(DateTime, DaysSinceEpochWithTimeAsFraction) {
    struct Case {
        const char *name;
        QDateTime value;
        double expected;
    } cases[] = {
        {"epoch", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {"one day after", QDateTime(QDate(1899, 12, 31), QTime(0, 0)), 1.0},
        {"noon of 9 March 2023", QDateTime(QDate(2023, 3, 9), QTime(12, 0)), 44994.5},
        // Before the epoch the fraction still counts forward: 29/12/1899 06:00 is -1.25.
        {"before epoch", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(toDateTime(c.value), c.expected) << c.name;
        EXPECT_EQ(fromDateTime(c.expected).date(), c.value.date()) << c.name;
        EXPECT_EQ(fromDateTime(c.expected).time(), c.value.time()) << c.name;
    }
}

// A stored date and time is a clock reading, not an instant: the machine's time zone must not
// move it, not even across a daylight-saving change (in São Paulo 04/11/2018 had no 00:30).
TEST(DateTime, ClockReadingsIgnoreTheMachinesTimeZone) {
    if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/Sao_Paulo"))) {
        GTEST_SKIP() << "no time zone data";
    }
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const QDate day(2018, 11, 4);
    for (const QTime &t : {QTime(0, 30), QTime(0, 0), QTime(23, 59, 59)}) {
        const QDateTime back = fromDateTime(toDateTime(day, t));
        EXPECT_EQ(back.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                  QStringLiteral("04/11/2018 ") + t.toString(QStringLiteral("HH:mm:ss")));
    }
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), toDateTime(day, QTime(0, 30))),
              QStringLiteral("04/11/2018 00:30"));
    qputenv("TZ", saved);
    tzset();
}

TEST(DateTime, ShortDateFormatRoundTripsAndRejectsGarbage) {
    FormatSettingsGuard guard;
    FormatSettings::current().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(dateToStr(44994.75), QStringLiteral("09/03/2023"));
    ASSERT_TRUE(strToDate(QStringLiteral("09/03/2023")).has_value());
    EXPECT_DOUBLE_EQ(*strToDate(QStringLiteral("09/03/2023")), 44994.0);
    EXPECT_FALSE(strToDate(QStringLiteral("31/02/2023")).has_value());
    EXPECT_FALSE(strToDate(QString()).has_value());
}
