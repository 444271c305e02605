// The showcase load list: one order whose items hold, on purpose, every case the report must
// handle, so one load list of the demo shows them all.
#pragma once

#include "DemoLotWriter.h"

#include <vector>

namespace demo {

// Items of the showcase order, each a list of batches of one product.
const std::vector<std::vector<BatchPlan>> &showcaseItems();
long long showcaseBoxes();

} // namespace demo
