// Helpers of the report engine's tests: running a report to its list of pages and finding the
// text primitives on them.
#pragma once

#include "platform/report/Generator.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zreport::test {

inline std::vector<Page> generateAll(Report &report) {
    Generator generator(report);
    std::vector<Page> pages;
    while (auto page = generator.nextPage()) {
        pages.push_back(std::move(*page));
    }
    return pages;
}

// Texts of a page in paint order.
inline QStringList textsOf(const Page &page) {
    QStringList out;
    for (const Primitive &p : page.items) {
        if (p.kind == PrimitiveKind::Text) {
            out << p.text;
        }
    }
    return out;
}

inline const Primitive *findText(const Page &page, const QString &text) {
    for (const Primitive &p : page.items) {
        if (p.kind == PrimitiveKind::Text && p.text == text) {
            return &p;
        }
    }
    return nullptr;
}

inline FontSpec arial(double sizePt, bool bold = false) {
    FontSpec font;
    font.sizePt = sizePt;
    font.bold = bold;
    return font;
}

// A page of 100 x `heightMm` mm with 10 mm margins, nothing on it yet.
inline void smallPage(Report &report, double heightMm) {
    PageSetup &page = report.settings().page;
    page.paperWidthMm = 100;
    page.paperHeightMm = heightMm;
    page.marginLeftMm = page.marginRightMm = page.marginTopMm = page.marginBottomMm = 10;
}

// A report of the numbers 1 to `count`, one 8 mm line each, ten lines to a page.
struct NumberLines {
    explicit NumberLines(int count)
        : table({{"N", FieldType::Integer}}) {
        for (int i = 1; i <= count; ++i) {
            table.appendRow({i});
        }
        smallPage(report, 20 + 10 * 8);
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(8);
        report.detail().addDBText("n", "N", {0, 0, 20, 5}, arial(10));
    }
    MemoryTable table;
    Report report;
};

} // namespace zreport::test
