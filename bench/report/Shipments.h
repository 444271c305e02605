// Synthetic rows shaped like the shipment table of the traceability report: twelve text
// columns, computed from the row number so that memory does not grow with the row count,
// and the geometry of that table (cells and text boxes in millimetres).
#pragma once

#include "platform/report/DataSource.h"

#include <QString>

#include <array>

namespace bench {

inline constexpr int kColumns = 12;

struct Column {
    double cellLeft, cellWidth; // mm, inside the band
    double textLeft, textWidth; // mm
};

// Cells and text boxes of the twelve columns (the last cell is closed by the frame).
inline constexpr std::array<Column, kColumns> kTable{{
    {0.000, 20.900, 0.529, 19.579},
    {20.638, 14.540, 21.325, 12.965},
    {34.925, 16.660, 35.995, 14.817},
    {51.329, 24.610, 51.862, 23.285},
    {75.671, 16.130, 76.099, 14.817},
    {91.546, 15.600, 92.340, 14.023},
    {106.892, 19.310, 107.929, 17.198},
    {125.942, 13.480, 126.908, 10.795},
    {139.171, 12.420, 140.594, 10.141},
    {151.342, 12.949, 151.773, 11.115},
    {164.042, 14.540, 164.571, 14.023},
    {178.582, 18.797, 179.497, 17.201},
}};

inline constexpr double kRowMm = 5.821;
inline constexpr double kFrameWidthMm = 197.379;

// The text of column `column` of row `row`.
inline QString cellText(long row, int column) {
    const int day = static_cast<int>(row % 28) + 1;
    switch (column) {
    case 0:
        return QStringLiteral("SIF %1").arg(1000 + row % 7);
    case 1:
        return QStringLiteral("L%1").arg(row, 7, 10, QChar('0'));
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
        return QStringLiteral("%1/%2/2023")
            .arg(day, 2, 10, QChar('0'))
            .arg(column, 2, 10, QChar('0'));
    case 3:
        return QStringLiteral("BR%1").arg(row * 7919 % 1000000000, 10, 10, QChar('0'));
    case 8:
        return QStringLiteral("NA");
    case 9:
        return QString::number(10 + row % 90);
    case 10:
        return QStringLiteral("%1,%2").arg(500 + row % 400).arg(row % 1000, 3, 10, QChar('0'));
    default:
        return QStringLiteral("%1,%2").arg(480 + row % 400).arg(row % 1000, 3, 10, QChar('0'));
    }
}

class ShipmentRows : public zreport::DataSource {
public:
    explicit ShipmentRows(long rows)
        : rows_(rows) {}
    int fieldCount() const override { return kColumns; }
    QString fieldName(int field) const override { return QStringLiteral("C%1").arg(field); }
    zreport::FieldType fieldType(int) const override { return zreport::FieldType::String; }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    bool eof() const override { return row_ >= rows_; }
    bool isNull(int) const override { return false; }
    QVariant value(int field) const override { return cellText(row_, field); }
    QString displayText(int field) const override { return cellText(row_, field); }

private:
    long rows_;
    long row_{0};
};

} // namespace bench
