// The showcase order, whose items hold every case the report handles.
#include "DemoShowcase.h"

namespace demo {

const std::vector<std::vector<BatchPlan>> &showcaseItems() {
    static const std::vector<std::vector<BatchPlan>> items = [] {
        std::vector<std::vector<BatchPlan>> out;
        // Striploin: a traced lot, and an own lot followed by its next-day twin, which differ
        // only in their date.
        BatchPlan traced{1, Origin::Tracked, Slaughter::Normal, 8};
        BatchPlan own{1, Origin::OwnWithReception, Slaughter::Normal, 6};
        own.pcpLabelDate = true;
        BatchPlan twin{1, Origin::OwnWithReception, Slaughter::Normal, 5};
        twin.twinOfPrevious = true;
        out.push_back({traced, own, twin});

        // Liver (offal line, no boning date): traced item without SIF, date or certificate of
        // its own, which fall back to the supplier, the lot and the reception.
        BatchPlan liver{13, Origin::Tracked, Slaughter::Normal, 4};
        liver.trackedSif = liver.trackedDate = liver.trackedCertificate = false;
        out.push_back({liver});

        // Rump cap: a traced lot whose reception does not use slaughter traceability (left out
        // of the report), and own lots slaughtered on 30/12/1899 or without a date.
        out.push_back({{3, Origin::TrackedWithoutSlaughterTrace, Slaughter::Normal, 3},
                       {3, Origin::OwnWithoutReception, Slaughter::Epoch, 4},
                       {3, Origin::OwnWithoutReception, Slaughter::Missing, 3}});

        // Trimmings: slaughter and label dates with a time of day.
        BatchPlan timed{20, Origin::OwnWithReception, Slaughter::WithTime, 5};
        timed.pcpLabelDate = timed.pcpLabelTime = true;
        out.push_back({timed});

        // Beef fat has no product line; this lot has no production-table item either.
        BatchPlan fat{21, Origin::OwnWithoutReception, Slaughter::Normal, 3};
        fat.pcpItem = false;
        out.push_back({fat});

        // Tenderloin: traced, without production-table item (so no validity in the report).
        BatchPlan tenderloin{4, Origin::Tracked, Slaughter::Normal, 3};
        tenderloin.pcpItem = false;
        out.push_back({tenderloin});
        return out;
    }();
    return items;
}

long long showcaseBoxes() {
    long long n = 0;
    for (const auto &item : showcaseItems()) {
        for (const auto &batch : item) {
            n += batch.boxes;
        }
    }
    return n;
}

} // namespace demo
