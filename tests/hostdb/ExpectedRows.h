// Expected rows written by hand: cells as text, number, date-time or null, compared with what
// a query returned (numbers and dates within rounding of their binary form).
#pragma once

#include "HostDbFixture.h"
#include "platform/core/DateTime.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace hostdbtest {

enum class Kind { Null, Text, Number, Date };

struct Cell {
    Kind kind;
    QString text;
    double value = 0;
};

inline Cell T(const char *text) {
    return {Kind::Text, QString::fromUtf8(text)};
}
inline Cell N(double value) {
    return {Kind::Number, {}, value};
}
// "dd/MM/yyyy" or "dd/MM/yyyy hh:mm"
inline Cell D(const char *text) {
    const QString s = QString::fromLatin1(text);
    const QDateTime dt = QDateTime::fromString(s, s.size() > 10 ? QStringLiteral("dd/MM/yyyy hh:mm")
                                                                : QStringLiteral("dd/MM/yyyy"));
    return {Kind::Date, {}, zelta::toDateTime(dt)};
}
inline const Cell null{Kind::Null, {}, 0};

using Row = std::vector<Cell>;

inline void expectRows(const QueryResult &actual, const std::vector<Row> &expected,
                       const char *what) {
    ASSERT_EQ(actual.rows.size(), expected.size()) << what;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(actual.rows[r].size(), expected[r].size()) << what << ", row " << r;
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            const Cell &e = expected[r][c];
            const QVariant &a = actual.rows[r][c];
            const std::string where = std::string(what) + ", row " + std::to_string(r + 1) +
                                      ", column " + actual.names[c].toStdString();
            if (e.kind == Kind::Null) {
                EXPECT_FALSE(a.isValid()) << where << ": " << a.toString().toStdString();
            } else if (!a.isValid()) {
                ADD_FAILURE() << where << ": null";
            } else if (e.kind == Kind::Text) {
                EXPECT_EQ(a.toString(), e.text) << where;
            } else {
                // Dates to well under a second, numbers to their decimal places.
                EXPECT_NEAR(a.toDouble(), e.value, e.kind == Kind::Date ? 1e-6 : 1e-9) << where;
            }
        }
    }
}

} // namespace hostdbtest
