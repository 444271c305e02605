// Writes the boxes of the demo: per batch (boxes of one product sharing their production data,
// one row of the report) its production-table item, its tracked reception item when it has a
// traced origin, and per box the order-item box and the entry lot. Also owns the receptions of
// raw material the batches point to.
#pragma once

#include "DemoCatalog.h"
#include "DemoRandom.h"
#include "NativeInserter.h"

#include <map>
#include <optional>
#include <vector>

namespace demo {

enum class Origin {
    Tracked,                      // traced origin, reception uses slaughter traceability
    TrackedWithoutSlaughterTrace, // traced origin, reception does not: in neither report branch
    OwnWithReception,             // no traced origin, reception recorded
    OwnWithoutReception,          // no traced origin, no reception
};

enum class Slaughter { Normal, WithTime, Epoch, Missing }; // Epoch: 30/12/1899

struct BatchPlan {
    int product;
    Origin origin;
    Slaughter slaughter = Slaughter::Normal;
    int boxes = 1;
    bool pcpItem = true;            // has a production-table item
    bool pcpSif = true;             // ... with its own SIF
    bool pcpLabelDate = false;      // ... with a label date
    bool pcpLabelTime = false;      // ... that has a time part
    bool trackedSif = true;         // tracked item carries the origin SIF
    bool trackedDate = true;        // tracked item carries the production date
    bool trackedCertificate = true; // tracked item carries certificate type and number
    bool twinOfPrevious = false;    // the previous batch again, slaughtered one day later
};

class DemoLotWriter {
public:
    DemoLotWriter(sqlite3 *db, DemoRandom &random);

    // `count` receptions of raw material for `company` (at least one of each kind), received
    // in the weeks before `firstDeparture`.
    void addReceptions(const CompanySpec &company, int count, double firstDeparture);

    void writeBatch(const BatchPlan &plan, const CompanySpec &company, long long orderItem,
                    double departure);

    long long boxes() const { return nextItemLot_ - kFirstItemLot; }

private:
    struct Reception {
        long long id;
        bool slaughterTrace;
        double date;
        std::optional<int> supplierSif;
    };
    struct Batch {
        std::optional<long long> pcpItem, tracked, reception;
        std::optional<int> productionLine, lotParameter;
        std::optional<long long> sif;
        std::optional<double> slaughter, production, validity, printed;
        double labelDay = 0;
        QString certificate;
    };

    Batch makeBatch(const BatchPlan &plan, const CompanySpec &company, double departure);
    const Reception &pickReception(int company, bool slaughterTrace);

    static constexpr long long kFirstItemLot = 1;

    DemoRandom &random_;
    NativeInserter receptions_, pcpItems_, tracked_, itemLots_, lots_;
    std::map<int, std::vector<Reception>> receptionsByCompany_;
    long long nextReception_ = 70001;
    long long nextPcpItem_ = 400001;
    long long nextTracked_ = 90001;
    long long nextItemLot_ = kFirstItemLot;
    long long nextLot_ = 800001;
    Batch previous_;
};

} // namespace demo
