// The layout of the report "Relação Inconsistências Contabilização", kept as data: paper,
// margins and every band and object with its place in millimetres. The caller gives the
// report its data source and its before-print handler.
#pragma once

namespace zreport {
class Report;
}

// Fills an empty report with the layout.
void buildRelatorioInconsistencias(zreport::Report &report);
