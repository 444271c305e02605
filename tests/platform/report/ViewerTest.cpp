// Screen device: incremental generation into the viewer, navigation, status, zoom, scroll box,
// thumbnails, painting only the visible part, cancellation and errors.
#include "platform/reportui/Viewer.h"

#include "ReportTestSupport.h"
#include "platform/report/OutputJob.h"
#include "platform/report/ReportError.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/ThumbnailModel.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Numbered rows, 10 to a page of 100 x 100 mm.
struct Rows {
    // The 100 mm page less its two 10 mm margins leaves 80 mm, which is ten bands of 8 mm, so row
    // r lands on page (r - 1) / 10 + 1. Each row prints its number four times, at 0, 20, 40 and 60
    // mm, which puts 40 texts on a full page for the paint counts below.
    explicit Rows(int rows)
        : table({{"N", FieldType::Integer}}) {
        for (int i = 1; i <= rows; ++i) {
            table.appendRow({i});
        }
        smallPage(report, 100);
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(8);
        for (int column = 0; column < 4; ++column) {
            report.detail().addDBText(QStringLiteral("n%1").arg(column), "N",
                                      {column * 20.0, 0, 20, 5}, arial(10));
        }
    }
    // The report holds this table's address. Members are destroyed in reverse order, so declaring
    // the table first keeps it alive until the report is gone.
    MemoryTable table;
    Report report;
};

// Returns false when 30 s pass without the signal. A spy sees only signals sent after it was made,
// so a generation that has already ended must return early or the wait would run to its time
// limit. The wait runs the event loop, which the generation needs to go on.
bool waitForEnd(Viewer &viewer) {
    if (!viewer.isGenerating()) {
        return true;
    }
    QSignalSpy finished(&viewer, &Viewer::generationFinished);
    return finished.wait(30000);
}

} // namespace

TEST(Viewer, ShowsPageOneBeforeTheLastIsLaidOutThenAllPages) {
    Rows rows(3000); // 300 pages
    Viewer viewer;
    viewer.setReport(&rows.report);
    QSignalSpy pageChanged(&viewer, &Viewer::pageChanged);
    rows.report.setDeviceType(DeviceType::Screen);
    OutputJob job(rows.report);
    job.setScreen(viewer.screen());
    // run() returns with page one shown and the rest still to come. The checks up to waitForEnd
    // hold only because no event loop runs between them.
    ASSERT_TRUE(job.run()); // the screen device is the viewer
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(pageChanged.count(), 1);
    EXPECT_TRUE(viewer.isGenerating());
    EXPECT_LT(viewer.pageCount(), 300);
    EXPECT_TRUE(viewer.statusText().startsWith("Gerando"));
    ASSERT_TRUE(waitForEnd(viewer));
    EXPECT_EQ(viewer.pageCount(), 300);
    EXPECT_EQ(viewer.statusText(), "Página 1 de 300");
    // Page 300 follows 299 full pages, so its first row is 299 * 10 + 1 = 2991.
    EXPECT_EQ(textsOf(*viewer.page(300)).value(0), "2991");
}

TEST(Viewer, NavigationAndPageChangeSignal) {
    Rows rows(45); // 5 pages
    Viewer viewer;
    viewer.setReport(&rows.report);
    viewer.generate();
    ASSERT_TRUE(waitForEnd(viewer));
    // Both spies are made after the generation has ended, so the signals of showing page one and
    // of the progress texts are not in their counts.
    QSignalSpy pageChanged(&viewer, &Viewer::pageChanged);
    QSignalSpy statusChanged(&viewer, &Viewer::statusChanged);
    struct Step {
        const char *name;
        std::function<void()> action;
        int page;
    };
    // Each step starts from the page the step before it left, so the expected pages depend on this
    // order.
    const Step steps[] = {
        {"next", [&] { viewer.nextPage(); }, 2},
        {"last", [&] { viewer.lastPage(); }, 5},
        {"next at the end stays", [&] { viewer.nextPage(); }, 5},
        {"prior", [&] { viewer.priorPage(); }, 4},
        {"go to 3", [&] { viewer.gotoPage(3); }, 3},
        {"beyond the last", [&] { viewer.gotoPage(99); }, 5},
        {"below the first", [&] { viewer.gotoPage(-4); }, 1},
        {"first", [&] { viewer.firstPage(); }, 1},
    };
    for (const Step &step : steps) {
        step.action();
        EXPECT_EQ(viewer.absolutePageNo(), step.page) << step.name;
        EXPECT_EQ(viewer.statusText(), QStringLiteral("Página %1 de 5").arg(step.page))
            << step.name;
    }
    // The pages run 1, 2, 5, 5, 4, 3, 5, 1, 1: eight moves, of which the second 5 and the last 1
    // change nothing.
    EXPECT_EQ(pageChanged.count(), 6); // not for the moves that stayed on the same page
    EXPECT_EQ(statusChanged.count(), 6);
}

TEST(Viewer, LastPageAskedWhileGeneratingShowsWhenLaidOut) {
    Rows rows(3000);
    Viewer viewer;
    viewer.setReport(&rows.report);
    viewer.generate();
    // No event loop runs between generate() and the two requests, so they are made while pages are
    // still missing and have to be remembered until their page exists.
    viewer.lastPage();
    viewer.gotoPage(250); // a later request replaces the earlier one
    ASSERT_TRUE(waitForEnd(viewer));
    EXPECT_EQ(viewer.absolutePageNo(), 250);
    viewer.generate();
    // The request means the last page of the finished report, not the last one laid out at the
    // time of the call. The page 250 asked for in the first run must not come back here.
    viewer.lastPage();
    ASSERT_TRUE(waitForEnd(viewer));
    EXPECT_EQ(viewer.absolutePageNo(), 300);
}

TEST(Viewer, CancelStopsGenerationAndKeepsWhatWasLaidOut) {
    Rows rows(3000);
    Viewer viewer;
    viewer.setReport(&rows.report);
    viewer.generate();
    const int before = viewer.pageCount();
    viewer.cancelGeneration();
    EXPECT_FALSE(viewer.isGenerating());
    // Lets the event loop run, so that a timer left active by the cancellation would add pages and
    // change the count.
    QTest::qWait(50);
    EXPECT_EQ(viewer.pageCount(), before);
    EXPECT_EQ(viewer.statusText(), QStringLiteral("Geração cancelada na página %1.").arg(before));
    viewer.gotoPage(before); // what is there can still be shown
    EXPECT_EQ(viewer.absolutePageNo(), before);
}

TEST(Viewer, ErrorsOfPageOneReachTheCallerAndLaterOnesTheHandler) {
    Rows rows(3000);
    Viewer viewer;
    viewer.setReport(&rows.report);
    // Counts the detail bands since the last reset, over all pages. Comparing for equality makes
    // one chosen row fail, and setting both variables again prepares the next run.
    int details = 0;
    int failAt = 1;
    rows.report.detail().setBeforePrint([&](const RowView &, Band &) {
        if (++details == failAt) {
            throw ReportError("row failed");
        }
    });
    // Page one is laid out inside generate(), so its error can leave through the call itself. The
    // viewer must not be left in the generating state by it.
    EXPECT_THROW(viewer.generate(), ReportError);
    EXPECT_FALSE(viewer.isGenerating());

    details = 0;
    failAt = 500; // on page 50, laid out from the timer
    std::exception_ptr reported;
    // An error raised from the timer has no caller to go to. The handler keeps the exception
    // pointer, and the test throws it again below to check its type.
    viewer.setErrorHandler([&](std::exception_ptr error) { reported = error; });
    viewer.generate();
    // Polls the state instead of waiting for generationFinished, so the test does not depend on
    // that signal being sent after an error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isGenerating(); }, 30000));
    ASSERT_TRUE(reported);
    EXPECT_THROW(std::rethrow_exception(reported), ReportError);
    EXPECT_EQ(viewer.statusText(), "row failed");
}

TEST(Viewer, ZoomSettingsAndScrollBox) {
    Rows rows(45);
    Viewer viewer;
    viewer.resize(500, 400);
    viewer.setReport(&rows.report);
    viewer.setThumbnailsVisible(false); // after setReport, which shows them as the report asks
    viewer.show();
    viewer.generate();
    ASSERT_TRUE(waitForEnd(viewer));
    PageView *box = viewer.scrollBox();
    // An inch has 25.4 mm, so at 96 dpi this is about 3.78 pixels per mm. At 100 % the page has
    // its paper size on the screen.
    const double screenPixelsPerMm = viewer.logicalDpiX() / 25.4;

    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomSetting(), ZoomSetting::Percentage);
    EXPECT_EQ(viewer.zoomPercentage(), 100);
    EXPECT_NEAR(box->pixelsPerMm(), screenPixelsPerMm, 1e-9);

    viewer.setZoomSetting(ZoomSetting::WholePage); // the 100 mm square page fits the box
    // The two bounds together say that the page fits and that rounding to whole pixels wastes at
    // most 2 of them.
    EXPECT_LE(box->pagePixels().height() + 2 * box->deadSpace(), viewer.clientHeight());
    EXPECT_GE(box->pagePixels().height() + 2 * box->deadSpace(), viewer.clientHeight() - 2);

    viewer.setZoomSetting(ZoomSetting::PageWidth);
    EXPECT_NEAR(box->pagePixels().width() + 2 * box->deadSpace(), viewer.clientWidth(), 2);
    // At 96 dpi the 100 mm page is about 378 pixels wide at 100 %, less than the 500 pixel window,
    // so filling the width has to enlarge it.
    EXPECT_GT(viewer.zoomPercentage(), 100);

    viewer.setZoomPercentage(150);
    ScrollBarAccess v = viewer.verticalBar();
    // The range is the whole content: the page and the dead space above and below it.
    EXPECT_EQ(v.range(), box->pagePixels().height() + 2 * box->deadSpace());
    EXPECT_GT(v.increment(), 0);
    // The position is the top edge of the visible part, so it ends one client height before the
    // range does: with a range of 600 and a client height of 400, at 200.
    const int bottom = v.range() - viewer.clientHeight();
    v.setPosition(bottom);
    EXPECT_EQ(v.position(), bottom);
    v.setPosition(bottom + 1000); // kept within range by the bar
    EXPECT_EQ(v.position(), bottom);
    ScrollBarAccess h = viewer.horizontalBar();
    h.setPosition(h.position() + h.increment());
    // Equals a single increment only because the bar still stands at 0 before the move.
    EXPECT_EQ(h.position(), h.increment());
}

TEST(Viewer, PaintsOnlyWhatIsVisibleAndDrawsThumbnailsOnDemand) {
    Rows rows(600); // 60 pages
    Viewer viewer;
    viewer.resize(500, 300);
    viewer.setReport(&rows.report);
    viewer.show();
    // Qt ignores repaint() on a widget that is not visible, so the paint counts mean nothing
    // before the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.generate();
    ASSERT_TRUE(waitForEnd(viewer));
    EXPECT_TRUE(viewer.thumbnailsVisible()); // the report asks for them
    EXPECT_EQ(viewer.thumbnailModel()->rowCount(), 60);

    PageView *box = viewer.scrollBox();
    const int total = static_cast<int>(viewer.page(1)->items.size());
    viewer.setZoomPercentage(50);
    // repaint() paints before it returns, while update() would only queue it, so the count read
    // next belongs to this zoom.
    box->viewport()->repaint();
    EXPECT_EQ(box->lastPaintCount(), total) << "the whole page is in view";
    viewer.setZoomPercentage(400);
    box->viewport()->repaint();
    EXPECT_GT(box->lastPaintCount(), 0);
    // At 96 dpi and 400 % a millimetre takes about 15 pixels, so a window of 500 x 300 shows at
    // most some 33 x 20 mm of the page, margins included.
    EXPECT_LT(box->lastPaintCount(), total / 2) << "only the top left corner is in view";

    viewer.thumbnailView()->repaint();
    const int drawn = viewer.thumbnailModel()->renderCount();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 60) << "thumbnails of pages out of view are not drawn";
    viewer.thumbnailView()->scrollToBottom();
    viewer.thumbnailView()->repaint();
    // The bottom of the list brings in pages whose thumbnails were not drawn yet, so the count has
    // to grow.
    EXPECT_GT(viewer.thumbnailModel()->renderCount(), drawn);
}
