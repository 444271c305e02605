// Length units of the report engine. The model and the page primitives are in millimetres;
// painters draw in hundredths of a millimetre ("layout units"), so that a PDF written at
// 2540 dpi maps one layout unit to one device pixel and needs no transform at all.
#pragma once

namespace zreport {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kLayoutUnitsPerMm = 100.0;
inline constexpr int kLayoutDpi = 2540; // dots per inch of one layout unit per dot

constexpr double pointsToMm(double pt) {
    return pt * kMmPerInch / kPointsPerInch;
}
constexpr double mmToPoints(double mm) {
    return mm * kPointsPerInch / kMmPerInch;
}

// Tolerance of every "does it fit" comparison: a band that fits exactly must not move on
// because of rounding in the sums of its heights.
inline constexpr double kFitToleranceMm = 1e-6;

} // namespace zreport
