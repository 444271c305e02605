#include "hostdb/objects/TraceabilityCode.h"

#include <QDate>

#include <cmath>

namespace hostdb {

namespace {

QString padded(double value, int width) {
    const double whole = std::trunc(value);
    const QString digits = QString::number(std::fabs(whole), 'f', 0).rightJustified(width, u'0');
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

std::optional<QString> formatTraceabilityCode(std::optional<double> company,
                                              std::optional<double> sif,
                                              std::optional<zelta::DateTime> date) {
    if (!company || !sif || !date)
        return std::nullopt;
    const QDate day = zelta::dateOf(*date);
    return padded(*company, 3) + u'.' + padded(*sif, 4) + u'.' +
           day.toString(QStringLiteral("ddMMyyyy"));
}

} // namespace hostdb
