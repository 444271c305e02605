// Layout pass: pagination, stretching, page bands, before-print order and errors.
#include "ReportTestSupport.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zreport;
using namespace zreport::test;

namespace {

constexpr double kRowMm = 5.821;

// A report of numbered rows on a 100 mm wide page: 10 mm margins, a 10 mm page header and a
// 10 mm page footer with the page number; the body holds `rowsPerPage` detail bands exactly.
struct NumberedRows {
    explicit NumberedRows(int rows, int rowsPerPage = 10)
        : table({{QStringLiteral("N"), FieldType::Integer}}) {
        for (int i = 1; i <= rows; ++i) {
            table.appendRow({i});
        }
        smallPage(report, 20 + 20 + rowsPerPage * kRowMm);
        report.pipeline().setDataSource(&table);
        report.pageHeader().setHeight(10);
        report.pageHeader().addLabel("title", "Title", {0, 0, 80, 5}, arial(10));
        report.pageFooter().setHeight(10);
        report.pageFooter().addSystemVariable("page", SystemVariableKind::PageNumber, {0, 0, 10, 4},
                                              arial(8));
        report.detail().setHeight(kRowMm);
        report.detail().addDBText("n", "n", {0, 0, 20, 4}, arial(8));
    }
    double pageHeight() const { return report.settings().page.paperHeightMm; }

    MemoryTable table;
    Report report;
};

// Row numbers printed on a page (the detail texts, which are the only purely numeric ones
// besides the page number at the bottom).
std::vector<int> rowsOn(const Page &page, double footerTop) {
    std::vector<int> rows;
    for (const Primitive &p : page.items) {
        if (p.kind == PrimitiveKind::Text && p.y < footerTop - 1e-3 && p.text != "Title") {
            rows.push_back(p.text.toInt());
        }
    }
    return rows;
}

} // namespace

TEST(Generator, PaginationPutsBandsThatFitExactlyOnTheSamePage) {
    struct Case {
        const char *name;
        int rows;
        std::vector<int> rowsPerPage;
    };
    const Case cases[] = {
        {"one row", 1, {1}},
        {"page exactly full", 10, {10}}, // the 10th row ends on the body's bottom edge
        {"one row over", 11, {10, 1}},   // the 11th does not fit and opens page 2
        {"two pages exactly", 20, {10, 10}},
        {"no rows", 0, {0}}, // page bands still print once
    };
    for (const Case &c : cases) {
        NumberedRows fixture(c.rows);
        const auto pages = generateAll(fixture.report);
        ASSERT_EQ(pages.size(), c.rowsPerPage.size()) << c.name;
        int next = 1;
        for (size_t i = 0; i < pages.size(); ++i) {
            const double footerTop = fixture.pageHeight() - 20;
            const auto rows = rowsOn(pages[i], footerTop);
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.rowsPerPage[i]))
                << c.name << " page " << i + 1;
            for (int row : rows) {
                EXPECT_EQ(row, next++) << c.name;
            }
            EXPECT_NE(findText(pages[i], "Title"), nullptr) << c.name;
            // The page footer prints last, at the bottom of the body.
            const Primitive &number = pages[i].items.back();
            EXPECT_EQ(number.text, QString::number(i + 1)) << c.name;
            EXPECT_NEAR(number.y, footerTop, 1e-4) << c.name;
        }
    }
}

TEST(Generator, DetailBandsFollowEachOtherBelowThePageHeader) {
    NumberedRows fixture(10);
    const auto pages = generateAll(fixture.report);
    ASSERT_EQ(pages.size(), 1u);
    for (int i = 1; i <= 10; ++i) {
        const Primitive *row = findText(pages[0], QString::number(i));
        ASSERT_NE(row, nullptr);
        // top margin 10 + header 10, then one band height per row
        EXPECT_NEAR(row->y, 20 + (i - 1) * kRowMm, 1e-4) << i;
        EXPECT_NEAR(row->x, 10, 1e-6); // left margin
    }
}

TEST(Generator, SummaryThatDoesNotFitMovesToANewPageWithPageBands) {
    NumberedRows fixture(10);
    fixture.report.summary().setHeight(3);
    fixture.report.summary().addLabel("end", "End", {0, 0, 20, 3}, arial(8));
    const auto pages = generateAll(fixture.report);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(findText(pages[0], "End"), nullptr);
    const Primitive *end = findText(pages[1], "End");
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(end->y, 20, 1e-4);
    EXPECT_NE(findText(pages[1], "Title"), nullptr);
    EXPECT_NE(findText(pages[1], "2"), nullptr);
}

TEST(Generator, StretchingMemoGrowsItsBandAndPushesWhatFollows) {
    MemoryTable table({{"TEXT", FieldType::String}});
    table.appendRow({QStringLiteral("one two three four five six seven eight nine ten")});
    table.appendRow({QStringLiteral("short")});
    Report report;
    smallPage(report, 200);
    report.pipeline().setDataSource(&table);
    Band &detail = report.detail();
    detail.setHeight(5);
    detail.setGrowsWithContent(true);
    detail.addDBMemo("memo", "TEXT", {0, 1, 20, 3}, arial(8));
    Rectangle &frame = detail.addRectangle("frame", {0, 0, 80, 5});
    frame.setParentHeight(true);
    const auto pages = generateAll(report);
    ASSERT_EQ(pages.size(), 1u);

    const double line = pages[0].styles->text(0).lineHeightMm;
    QStringList lines;
    double lastTop = 0;
    for (const Primitive &p : pages[0].items) {
        if (p.kind == PrimitiveKind::Text && p.text != "short") {
            lines << p.text;
            EXPECT_NEAR(p.y, 10 + 1 + line * (lines.size() - 1), 1e-4) << p.text.toStdString();
            EXPECT_LE(p.w, 20 + 1e-6) << "wider than its box: " << p.text.toStdString();
            lastTop = p.y;
        }
    }
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.join(' '), "one two three four five six seven eight nine ten");
    // The band grew by the memo's extra lines: the next row starts below the last line, with
    // the 1 mm gap that was under the memo's box kept.
    const double grown = 5 + lines.size() * line - 3;
    const Primitive *next = findText(pages[0], "short");
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->y, 10 + grown + 1, 1e-4);
    EXPECT_GT(next->y, lastTop + line - 1e-4);
    // The frame follows the band's printed height.
    const Primitive &firstFrame =
        *std::find_if(pages[0].items.begin(), pages[0].items.end(),
                      [](const Primitive &p) { return p.kind == PrimitiveKind::Rect; });
    EXPECT_NEAR(firstFrame.h, grown, 1e-4);
}

TEST(Generator, MemoTallerThanAPageContinuesOnTheNextPagesWithoutLosingLines) {
    QStringList words;
    for (int i = 1; i <= 60; ++i) {
        words << QStringLiteral("w%1").arg(i);
    }
    MemoryTable table({{"TEXT", FieldType::String}});
    table.appendRow({words.join('\n')}); // 60 lines of about 3.2 mm: more than two 80 mm bodies
    Report report;
    smallPage(report, 100);
    report.pipeline().setDataSource(&table);
    report.detail().setHeight(4);
    report.detail().setGrowsWithContent(true);
    report.detail().addDBMemo("memo", "TEXT", {0, 0, 50, 4}, arial(8));
    const auto pages = generateAll(report);
    ASSERT_GE(pages.size(), 3u);
    QStringList printed;
    for (const Page &page : pages) {
        for (const Primitive &p : page.items) {
            EXPECT_GE(p.y, 10 - 1e-4);
            EXPECT_LE(p.y + p.h, 90 + 1e-4)
                << "line runs into the bottom margin on page " << page.number;
            printed << p.text;
        }
    }
    EXPECT_EQ(printed, words);
}

TEST(Generator, WrappedCaptionBreaksBetweenWordsAndOverflowingTextIsClipped) {
    Report report;
    smallPage(report, 100);
    Band &detail = report.detail();
    detail.setHeight(20);
    detail
        .addLabel("caption", "Estabelecimento Produtor", {0, 0.795, 19.485, 5.821}, arial(6, true),
                  Alignment::Center)
        .setWordWrap(true);
    detail.addLabel("long", "far too long for its box", {0, 10, 5, 3}, arial(6), Alignment::Center);
    const auto pages = generateAll(report);
    ASSERT_EQ(pages.size(), 1u);
    const Primitive *first = findText(pages[0], "Estabelecimento");
    const Primitive *second = findText(pages[0], "Produtor");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->clipped); // two lines of 6 pt fit the 5.821 mm box
    EXPECT_NEAR(first->x + first->w / 2, 10 + 19.485 / 2, 1e-4); // each line centred
    EXPECT_NEAR(second->x + second->w / 2, 10 + 19.485 / 2, 1e-4);
    EXPECT_NEAR(second->y - first->y, pages[0].styles->text(first->style).lineHeightMm, 1e-5);

    const Primitive *clipped = findText(pages[0], "far too long for its box");
    ASSERT_NE(clipped, nullptr);
    EXPECT_TRUE(clipped->clipped);
    EXPECT_FLOAT_EQ(clipped->clipX, 10);
    EXPECT_FLOAT_EQ(clipped->clipW, 5);
}

// A line that widens its box to the right stays one line from the box's left edge, and stops at
// its edge (clipped beyond it); a text that wraps pushes down the texts that shift with it, and
// the band with them.
TEST(Generator, GrowingRightKeepsOneLineAndWrappingPushesShiftedTextsDown) {
    Report report;
    smallPage(report, 100);
    Band &header = report.pageHeader();
    header.setHeight(20);
    header.setGrowsWithContent(true);
    Label &title = header.addLabel("title", "one two three four five six", {0, 0, 15, 4}, arial(8),
                                   Alignment::Center);
    title.setWordWrap(true);
    title.setStretch(true);
    Label &under = header.addLabel("under", "under", {0, 6, 30, 4}, arial(8), Alignment::Center);
    under.setShiftRelativeTo(&title);
    Label &wide = header.addLabel("wide", "a line far wider than its box", {5, 12, 10, 4}, arial(8),
                                  Alignment::Center);
    wide.setGrowRightToMm(70);
    wide.setShiftRelativeTo(&title);
    Label &capped = header.addLabel("capped", "a line wider than the room it may take",
                                    {5, 16, 10, 4}, arial(8), Alignment::Center);
    capped.setGrowRightToMm(30);
    report.detail().setHeight(5);
    report.detail().addLabel("body", "body", {0, 0, 20, 4}, arial(8), Alignment::Left);
    MemoryTable table({{"N", FieldType::Integer}});
    table.appendRow({1});
    report.pipeline().setDataSource(&table);
    const auto pages = generateAll(report);
    ASSERT_EQ(pages.size(), 1u);
    const Page &page = pages[0];

    const double line = page.styles->text(0).lineHeightMm;
    const QStringList others = {"under", "a line far wider than its box",
                                "a line wider than the room it may take", "body"};
    QStringList titleLines;
    for (const QString &text : textsOf(page)) {
        if (!others.contains(text)) {
            titleLines << text;
        }
    }
    EXPECT_EQ(titleLines.join(' '), "one two three four five six");
    ASSERT_GT(titleLines.size(), 1) << "the title must wrap for this case";
    const double grown = static_cast<double>(titleLines.size()) * line - 4; // past its 4 mm box

    const Primitive *underText = findText(page, "under");
    ASSERT_NE(underText, nullptr);
    EXPECT_NEAR(underText->y, 10 + 6 + grown, 1e-4);

    const Primitive *wideText = findText(page, "a line far wider than its box");
    ASSERT_NE(wideText, nullptr) << "one line";
    EXPECT_NEAR(wideText->x, 10 + 5, 1e-4) << "from the box's left edge";
    EXPECT_NEAR(wideText->y, 10 + 12 + grown, 1e-4);
    EXPECT_GT(wideText->w, 10);
    EXPECT_FALSE(wideText->clipped);

    const Primitive *cappedText = findText(page, "a line wider than the room it may take");
    ASSERT_NE(cappedText, nullptr) << "one line";
    EXPECT_NEAR(cappedText->y, 10 + 16, 1e-4) << "shifts with nothing";
    EXPECT_TRUE(cappedText->clipped);
    EXPECT_FLOAT_EQ(cappedText->clipX, 10 + 5);
    EXPECT_FLOAT_EQ(cappedText->clipW, 30 - 5);

    const Primitive *body = findText(page, "body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->y, 10 + 20 + grown, 1e-4) << "the header band grew by as much";
}

TEST(Generator, BeforePrintHandlersRunInPrintOrderAndCountersRestartEachRun) {
    MemoryTable table({{"G", FieldType::String}, {"NAME", FieldType::String}});
    for (const char *g : {"a", "a", "b", "c"}) {
        table.appendRow({QString::fromLatin1(g), QStringLiteral("name-%1").arg(g)});
    }
    Report report;
    smallPage(report, 100);
    report.pipeline().setDataSource(&table);
    QStringList events;
    int counter = 0;
    Group &group = report.addGroup("g", "G");
    group.header().setHeight(4);
    group.header().addLabel("product", "-", {0, 0, 60, 4}, arial(8));
    report.setBeforePrint([&] {
        events << "report";
        counter = 0;
    });
    report.pageHeader().setBeforePrint([&](const RowView &, Band &) { events << "pageHeader"; });
    group.header().setBeforePrint([&](const RowView &row, Band &band) {
        ++counter;
        // The row is the first of the new group.
        band.component<Label>("product").setCaption(
            QStringLiteral("Produto %1: %2").arg(counter).arg(row.asString("name")));
        events << "groupHeader";
    });
    report.detail().setHeight(4);
    report.detail().setBeforePrint([&](const RowView &, Band &) { events << "detail"; });
    group.footer().setBeforePrint([&](const RowView &, Band &) { events << "groupFooter"; });
    report.summary().setBeforePrint([&](const RowView &, Band &) { events << "summary"; });
    report.pageFooter().setBeforePrint([&](const RowView &, Band &) { events << "pageFooter"; });

    const QStringList expected = {"report",      "pageHeader",  "groupHeader", "detail",
                                  "detail",      "groupFooter", "groupHeader", "detail",
                                  "groupFooter", "groupHeader", "detail",      "groupFooter",
                                  "summary",     "pageFooter"};
    for (int run = 1; run <= 2; ++run) {
        events.clear();
        const auto pages = generateAll(report);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(events, expected) << "run " << run;
        EXPECT_EQ(textsOf(pages[0]),
                  QStringList({"Produto 1: name-a", "Produto 2: name-b", "Produto 3: name-c"}))
            << "run " << run;
    }
}

TEST(Generator, PageNumbersAndPrintDate) {
    NumberedRows fixture(25);
    fixture.report.pageFooter().addSystemVariable("date", SystemVariableKind::PrintDate,
                                                  {40, 0, 20, 4}, arial(8));
    const QString today = zelta::dateToStr(zelta::today());
    const auto pages = generateAll(fixture.report);
    ASSERT_EQ(pages.size(), 3u);
    for (const Page &page : pages) {
        const QStringList texts = textsOf(page);
        EXPECT_EQ(texts.at(texts.size() - 2), QString::number(page.number));
        EXPECT_EQ(texts.last(), today);
    }
}

TEST(Generator, HandlersReadTheRowTheBandPrintsNotTheCursor) {
    MemoryTable table({{"G", FieldType::String}, {"N", FieldType::Integer}});
    for (int n = 1; n <= 5; ++n) {
        table.appendRow({n <= 3 ? QStringLiteral("a") : QStringLiteral("b"), n});
    }
    table.appendRow({QStringLiteral("b"), QVariant()}); // a null value
    Report report;
    smallPage(report, 100);
    report.pipeline().setDataSource(&table);
    Group &group = report.addGroup("g", "G");
    QStringList seen;
    const auto record = [&](const char *band) {
        return [&seen, band](const RowView &row, Band &) {
            seen << QStringLiteral("%1:%2").arg(QLatin1String(band),
                                                !row.hasRow()     ? QStringLiteral("-")
                                                : row.isNull("N") ? QStringLiteral("null")
                                                                  : row.value("n").toString());
        };
    };
    // No band prints field N: the handlers' row carries it all the same.
    report.pageHeader().setBeforePrint(record("pageHeader"));
    group.header().setBeforePrint(record("header"));
    report.detail().setBeforePrint(record("detail"));
    group.footer().setBeforePrint(record("footer"));
    report.summary().setBeforePrint(record("summary"));
    generateAll(report);
    EXPECT_EQ(seen, QStringList({"pageHeader:-", "header:1", "detail:1", "detail:2", "detail:3",
                                 "footer:3", "header:4", "detail:4", "detail:5", "detail:null",
                                 "footer:null", "summary:null"}));

    report.detail().setBeforePrint([](const RowView &row, Band &) { row.value("MISSING"); });
    EXPECT_THROW(generateAll(report), ReportError);

    MemoryTable empty({{"G", FieldType::String}, {"N", FieldType::Integer}});
    report.pipeline().setDataSource(&empty);
    seen.clear();
    report.detail().setBeforePrint(record("detail"));
    generateAll(report);
    EXPECT_EQ(seen, QStringList({"pageHeader:-", "summary:-"}));
}

TEST(Generator, BandMovedToTheNextPageShowsThatPagesNumber) {
    NumberedRows fixture(11);
    fixture.report.detail().addSystemVariable("onPage", SystemVariableKind::PageNumber,
                                              {30, 0, 10, 4}, arial(8));
    int details = 0;
    fixture.report.detail().setBeforePrint([&](const RowView &, Band &) { ++details; });
    const auto pages = generateAll(fixture.report);
    ASSERT_EQ(pages.size(), 2u);
    const QStringList texts = textsOf(pages[1]);
    // Page 2: the title, row 11 and its page number, the footer's page number.
    EXPECT_EQ(texts, QStringList({"Title", "11", "2", "2"}));
    EXPECT_EQ(details, 11) << "moving a band does not run its handler again";
}

TEST(Generator, DisplayFormatsApplyByFieldType) {
    MemoryTable table(
        {{"WEIGHT", FieldType::Float}, {"DAY", FieldType::DateTime}, {"PLAIN", FieldType::Float}});
    table.appendRow({1234.5, zelta::toDateTime(QDate(2023, 3, 9), QTime(10, 30)), 12.5});
    table.appendRow({QVariant(), QVariant(), QVariant()}); // nulls print nothing
    Report report;
    smallPage(report, 100);
    report.pipeline().setDataSource(&table);
    report.detail().setHeight(5);
    report.detail().addDBText("w", "weight", {0, 0, 20, 4}, arial(8)).setDisplayFormat("#,##0.000");
    report.detail().addDBText("d", "Day", {20, 0, 20, 4}, arial(8)).setDisplayFormat("DD/MM/YYYY");
    report.detail().addDBText("p", "PLAIN", {40, 0, 20, 4}, arial(8));
    const auto pages = generateAll(report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(textsOf(pages[0]), QStringList({"1.234,500", "09/03/2023", "12,5"}));
}

TEST(Generator, ErrorsNameWhatIsWrong) {
    NumberedRows fixture(3);
    fixture.report.setName("R");
    fixture.report.detail().addDBText("x", "MISSING", {0, 0, 10, 4}, arial(8));
    try {
        generateAll(fixture.report);
        FAIL() << "a missing field must be an error";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains("MISSING")) << e.what();
    }

    NumberedRows crowded(3);
    crowded.report.pageHeader().setHeight(
        80); // with the footer, more than the page inside its margins
    EXPECT_THROW(generateAll(crowded.report), ReportError);

    NumberedRows failing(30);
    int details = 0;
    failing.report.detail().setBeforePrint([&](const RowView &, Band &) {
        if (++details == 15) {
            throw std::runtime_error("handler failed");
        }
    });
    Generator generator(failing.report);
    EXPECT_TRUE(generator.nextPage().has_value()); // page 1 is done before the failure
    EXPECT_THROW(generator.nextPage(), std::runtime_error);
    EXPECT_FALSE(generator.nextPage().has_value()); // the run is over
}

TEST(Generator, DeviceTypeNames) {
    Report report;
    report.setDeviceType("PDFFile");
    EXPECT_EQ(report.deviceType(), DeviceType::PDFFile);
    report.setDeviceType("Printer");
    EXPECT_EQ(report.deviceType(), DeviceType::Printer);
    report.setDeviceType("Screen");
    EXPECT_EQ(report.deviceType(), DeviceType::Screen);
    EXPECT_THROW(report.setDeviceType("Fax"), ReportError);
}
