// The demo data of a Brazilian meat exporter, written into a host database whose schema is in
// place: reference data, users and permissions, receptions, and load lists with their orders,
// items and boxes. Everything follows from the options, the seed included, so one command line
// always gives the same database.
#pragma once

#include "DemoOptions.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace demo {

struct FeaturedLoadList {
    int company;
    double departure; // date, no time part
    long long number; // SEQUENCIAL_ROMANEIO
    long long boxes;
    QString note; // why it is worth opening
};

struct DemoSummary {
    std::vector<FeaturedLoadList> featured;
    long long loadLists = 0;
    long long orders = 0;
    long long orderItems = 0;
    long long boxes = 0;
};

class DemoGenerator {
public:
    explicit DemoGenerator(const DemoOptions &options);

    // Writes everything through `db`, inside the caller's transaction.
    DemoSummary run(sqlite3 *db);

private:
    DemoOptions options_;
};

} // namespace demo
