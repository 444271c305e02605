// Groups: headers on a change of value, footers with the kept last row, nesting, sums reset
// per group, headers repeated on a new page.
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Outer group on LOAD, inner group on PRODUCT, summing BOXES.
struct Nested {
    Nested()
        : table({{"LOAD", FieldType::Integer},
                 {"PRODUCT", FieldType::String},
                 {"BOXES", FieldType::Float}}) {
        const struct {
            int load;
            const char *product;
            double boxes;
        } rows[] = {
            {1, "beef", 1}, {1, "beef", 2}, {1, "pork", 3}, // load 1: beef 3, pork 3
            {2, "pork", 4}, {2, "pork", 5},                 // same product, new load: new group
        };
        for (const auto &r : rows) {
            table.appendRow({r.load, QString::fromLatin1(r.product), r.boxes});
        }
        smallPage(report, 297);
        report.pipeline().setDataSource(&table);
        Group &load = report.addGroup("load", "LOAD");
        Group &product = report.addGroup("product", "PRODUCT");
        load.header().setHeight(4);
        load.header()
            .addDBText("loadNo", "LOAD", {0, 0, 20, 4}, arial(8))
            .setDisplayFormat("'load '0");
        product.header().setHeight(4);
        product.header().addDBText("productName", "PRODUCT", {0, 0, 20, 4}, arial(8));
        report.detail().setHeight(4);
        report.detail().addDBText("boxes", "BOXES", {0, 0, 20, 4}, arial(8));
        product.footer().setHeight(4);
        product.footer()
            .addDBCalc("productSum", "BOXES", {0, 0, 30, 4}, arial(8))
            .setDisplayFormat("'product '0");
        product.footer().findComponent("productSum");
        static_cast<DBCalc *>(product.footer().findComponent("productSum"))
            ->setResetGroup(&product);
        product.footer()
            .addDBText("lastBoxes", "BOXES", {40, 0, 30, 4}, arial(8))
            .setDisplayFormat("'last '0");
        load.footer().setHeight(4);
        load.footer()
            .addDBCalc("loadSum", "BOXES", {0, 0, 30, 4}, arial(8))
            .setDisplayFormat("'load total '0");
        static_cast<DBCalc *>(load.footer().findComponent("loadSum"))->setResetGroup(&load);
        report.summary().setHeight(4);
        report.summary()
            .addDBCalc("total", "BOXES", {0, 0, 30, 4}, arial(8))
            .setDisplayFormat("'total '0");
    }
    MemoryTable table;
    Report report;
};

} // namespace

TEST(Groups, NestedGroupsBreakOnChangeAndSumsResetPerGroup) {
    Nested fixture;
    const auto pages = generateAll(fixture.report);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected = {
        "load 1",       "beef", "1",         "2",      "product 3",
        "last 2", // footer shows the group's last row
        "pork",         "3",    "product 3", "last 3", "load total 6",
        "load 2",       "pork", "4",         "5",      "product 9",
        "last 5", // the outer break breaks the inner too
        "load total 9",
        "total 15", // no reset group: the whole report
    };
    EXPECT_EQ(textsOf(pages[0]), expected);
}

TEST(Groups, HeaderRepeatsOnANewPageWhenAsked) {
    for (bool repeat : {false, true}) {
        Nested fixture;
        fixture.report.settings().page.paperHeightMm = 20 + 4 * 4; // four bands per page
        int headers = 0;
        Group &load = *fixture.report.groups()[0];
        load.setReprintOnSubsequentPage(repeat);
        load.header().setBeforePrint([&](const RowView &, Band &) { ++headers; });
        const auto pages = generateAll(fixture.report);
        ASSERT_GE(pages.size(), 2u);
        // Page 1: load 1, beef, 1, 2. Page 2 starts inside load 1.
        EXPECT_EQ(textsOf(pages[1]).value(0), repeat ? "load 1" : "product 3") << repeat;
        EXPECT_EQ(headers, 2) << "a repeated header does not run its handler again";
    }
}
