// The traceability code that zelta_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE prints on
// labels and certificates: "CCC.SSSS.DDMMYYYY", the company code with at least three digits,
// the inspection number (SIF) with at least four, and the day of the date (its time dropped),
// each part zero-padded and separated by dots; e.g. company 1, SIF 2437, 09/03/2024 14:30 gives
// "001.2437.09032024". Numbers count by their integer part. A null argument gives null.
#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>

namespace hostdb {

// Called once per lot of a report, so it formats without Qt's date formatting.
std::optional<std::string> formatTraceabilityCode(std::optional<double> company,
                                                  std::optional<double> sif,
                                                  std::optional<zelta::DateTime> date);

} // namespace hostdb
