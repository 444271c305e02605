// The preview window driven as a user drives it: the modal window is reached from a timer
// that runs inside its own event loop, and keys go to the control that has the focus.
#include "forms/TF_Preview.h"

#include "controls/TNumEdit.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/Viewer.h"
#include "platform/ui/Application.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using zreport::ZoomSetting;

namespace {

constexpr int kRowsPerPage = 22; // 8 mm rows in the 180 mm between the margins of a 200 mm page

// A report of numbered rows on pages 100 mm wide and 200 mm tall: at page width a page is
// taller than the window, so it scrolls.
struct Rows {
    explicit Rows(int pages)
        : table({{"N", zreport::FieldType::Integer}}) {
        for (int i = 1; i <= pages * kRowsPerPage; ++i) {
            table.appendRow({i});
        }
        zreport::PageSetup &page = report.settings().page;
        page.paperWidthMm = 100;
        page.paperHeightMm = 200;
        page.marginLeftMm = page.marginRightMm = page.marginTopMm = page.marginBottomMm = 10;
        report.pipeline().setDataSource(&table);
        report.detail().setHeight(8);
        zreport::FontSpec font;
        font.sizePt = 10;
        report.detail().addDBText("n", "N", {0, 0, 20, 5}, font);
        report.setBeforePrint([this] { ++runs; });
        report.setDeviceType(zreport::DeviceType::Screen);
    }
    zreport::MemoryTable table;
    zreport::Report report;
    int runs = 0; // generations started
};

bool waitForEnd(zreport::Viewer *viewer) {
    if (!viewer->isGenerating()) {
        return true;
    }
    QSignalSpy finished(viewer, &zreport::Viewer::generationFinished);
    return finished.wait(30000);
}

class PreviewTest : public testing::Test {
protected:
    PreviewTest() {
        app.setOnException([this](QObject *, const std::exception &error) {
            errors << QString::fromUtf8(error.what());
        });
    }

    // Opens a preview of `rows` and runs `steps` inside it; the window is closed afterwards
    // whatever the steps did, so a failed step cannot leave the test waiting.
    void run(Rows &rows, const std::function<void(TF_Preview &)> &steps) {
        TF_Preview form(app.window());
        run(form, rows, steps);
    }
    void run(TF_Preview &form, Rows &rows, const std::function<void(TF_Preview &)> &steps) {
        bool reached = false;
        ztest::whenModal<TF_Preview>([&](TF_Preview *shown) {
            reached = true;
            QApplication::setActiveWindow(shown);
            if (QTest::qWaitForWindowActive(shown)) {
                steps(*shown);
            } else {
                ADD_FAILURE() << "the preview window never became active";
            }
            shown->close();
        });
        form.Execute(&rows.report);
        EXPECT_TRUE(reached);
    }

    static QWidget *focused() { return QApplication::focusWidget(); }

    zui::Application app;
    QStringList errors; // what reached the application's exception handler
};

TEST_F(PreviewTest, OpensOnPageOneAtPageWidthWithoutAnyClick) {
    Rows rows(5);
    run(rows, [&](TF_Preview &f) {
        EXPECT_EQ(focused(), f.NumEdit1);
        EXPECT_TRUE(f.executed());
        EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(f.NumEdit1->value(), 1);
        EXPECT_EQ(f.ZovoviComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(f.ppViewer1->zoomSetting(), ZoomSetting::PageWidth);
        // Page width: the page fills the box but for the dead space and the vertical bar.
        const zreport::PageView *box = f.ppViewer1->scrollBox();
        const int room = f.ppViewer1->clientWidth() - 2 * box->deadSpace();
        EXPECT_LE(box->pagePixels().width(), room);
        EXPECT_GE(box->pagePixels().width(), room - box->verticalScrollBar()->sizeHint().width());
        EXPECT_TRUE(f.isMaximized());
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        EXPECT_EQ(f.L_Status->text(), "Página 1 de 5");
    });
    EXPECT_EQ(rows.runs, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PreviewTest, TypingAPageNumberGoesThere) {
    Rows rows(5);
    run(rows, [&](TF_Preview &f) {
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        int beeps = 0;
        f.NumEdit1->setBeepHandler([&] { ++beeps; });
        QTest::keyClicks(f.NumEdit1, "3");
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(f.NumEdit1->value(), 3); // kept when the viewer reports the change
        EXPECT_EQ(beeps, 1);               // Enter still reached the box, which refuses it
        // Leaving the box goes to the page typed as well.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "4");
        QTest::keyClick(f.NumEdit1, Qt::Key_Tab);
        EXPECT_EQ(focused(), f.ZovoviComboBox1);
        EXPECT_EQ(f.ppViewer1->absolutePageNo(), 4);
        EXPECT_EQ(f.L_Status->text(), "Página 4 de 5");
    });
    EXPECT_EQ(rows.runs, 1); // going back to the box does not generate again
}

TEST_F(PreviewTest, PageKeysCrossPageBoundaries) {
    Rows rows(5);
    run(rows, [&](TF_Preview &f) {
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        zreport::Viewer *viewer = f.ppViewer1;
        zreport::ScrollBarAccess v = viewer->verticalBar();
        const auto bottom = [&] { return v.range() - viewer->clientHeight(); };
        viewer->gotoPage(2);
        ASSERT_GT(bottom(), 10 * v.increment()) << "the page must be taller than the box";

        QTest::keyClick(f.NumEdit1, Qt::Key_PageDown); // inside the page: scrolls
        EXPECT_EQ(viewer->absolutePageNo(), 2);
        EXPECT_EQ(v.position(), 10 * v.increment());
        QTest::keyClick(f.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v.position(), 0);

        v.setPosition(bottom());
        QTest::keyClick(f.NumEdit1, Qt::Key_PageDown); // at the bottom: next page, from its top
        EXPECT_EQ(viewer->absolutePageNo(), 3);
        EXPECT_EQ(v.position(), 0);
        EXPECT_EQ(f.NumEdit1->value(), 3);

        QTest::keyClick(f.NumEdit1, Qt::Key_PageUp); // at the top: prior page, at its bottom
        EXPECT_EQ(viewer->absolutePageNo(), 2);
        EXPECT_EQ(v.position(), bottom());
        EXPECT_GT(v.position(), 0);
    });
}

TEST_F(PreviewTest, HomeEndAndArrowsScrollOrJumpThenMoveTheCaret) {
    Rows rows(5);
    run(rows, [&](TF_Preview &f) {
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        zreport::Viewer *viewer = f.ppViewer1;
        zreport::ScrollBarAccess v = viewer->verticalBar();
        const int bottom = v.range() - viewer->clientHeight();
        const int middle = bottom / 2;
        const int step = v.increment();
        const struct {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers shift;
            int page;     // shown afterwards
            int position; // of the vertical bar afterwards; -1: not checked (another page)
            int caret;    // in the page box's text "3"; -1: not checked
        } cases[] = {
            {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1, -1, -1},
            {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 5, -1, -1},
            {"Home", Qt::Key_Home, Qt::NoModifier, 3, 0, 0},
            {"End", Qt::Key_End, Qt::NoModifier, 3, bottom, 1},
            {"Ctrl+Shift+Home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 3, 0, -1},
            {"Ctrl+Shift+End", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 3, bottom, -1},
            {"Shift+End", Qt::Key_End, Qt::ShiftModifier, 3, bottom, -1},
            {"Down", Qt::Key_Down, Qt::NoModifier, 3, middle + step, -1},
            {"Up", Qt::Key_Up, Qt::NoModifier, 3, middle - step, -1},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            viewer->gotoPage(3);
            v.setPosition(middle);
            f.NumEdit1->setCursorPosition(c.caret == 0 ? 1 : 0); // away from where it goes
            QTest::keyClick(f.NumEdit1, c.key, c.shift);
            EXPECT_EQ(viewer->absolutePageNo(), c.page);
            if (c.position >= 0) {
                EXPECT_EQ(v.position(), c.position);
            }
            if (c.caret >= 0) {
                EXPECT_EQ(f.NumEdit1->cursorPosition(), c.caret);
            }
        }
    });
}

TEST_F(PreviewTest, ArrowsLeftAndRightScrollSideways) {
    Rows rows(2);
    rows.report.settings().page.paperWidthMm = 210; // wider than the box at 150%
    run(rows, [&](TF_Preview &f) {
        f.ZovoviComboBox1->setFocus();
        f.ZovoviComboBox1->setCurrentIndex(7); // "100%"; Down chooses "150%"
        QTest::keyClick(f.ZovoviComboBox1, Qt::Key_Down);
        ASSERT_EQ(focused(), f.NumEdit1);
        zreport::ScrollBarAccess h = f.ppViewer1->horizontalBar();
        ASSERT_GT(h.range(), f.ppViewer1->clientWidth()) << "150% must be wider than the box";
        QTest::keyClick(f.NumEdit1, Qt::Key_Right);
        EXPECT_EQ(h.position(), h.increment());
        QTest::keyClick(f.NumEdit1, Qt::Key_Left);
        EXPECT_EQ(h.position(), 0);
    });
}

TEST_F(PreviewTest, ZoomListSetsTheViewerAndGivesTheFocusBack) {
    Rows rows(3);
    run(rows, [&](TF_Preview &f) {
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        zreport::Viewer *viewer = f.ppViewer1;
        const struct {
            const char *item;
            ZoomSetting setting;
            int percent; // 0: a fit, not a fixed percentage
        } cases[] = {
            {"Página Inteira", ZoomSetting::WholePage, 0},
            {"Tamanho Normal", ZoomSetting::Percentage, 100},
            {"10%", ZoomSetting::Percentage, 10},
            {"25%", ZoomSetting::Percentage, 25},
            {"50%", ZoomSetting::Percentage, 50},
            {"75%", ZoomSetting::Percentage, 75},
            {"100%", ZoomSetting::Percentage, 100},
            {"150%", ZoomSetting::Percentage, 150},
            {"Largura da Página", ZoomSetting::PageWidth, 0},
        };
        double normalScale = 0;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.item);
            // Chosen by keyboard, as a user does: the item before it, then Down (the first
            // item is reached from the second with Up).
            QTest::keyClick(f.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(focused(), f.ZovoviComboBox1);
            const int index = f.ZovoviComboBox1->findText(QString::fromUtf8(c.item));
            ASSERT_GE(index, 0);
            f.ZovoviComboBox1->setCurrentIndex(index == 0 ? 1 : index - 1);
            QTest::keyClick(f.ZovoviComboBox1, index == 0 ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(viewer->zoomSetting(), c.setting);
            if (c.percent > 0) {
                EXPECT_EQ(viewer->zoomPercentage(), c.percent);
            }
            EXPECT_EQ(focused(), f.NumEdit1);
            const double scale = viewer->scrollBox()->pixelsPerMm();
            if (QByteArray(c.item) == "Tamanho Normal") {
                normalScale = scale;
            }
            if (QByteArray(c.item) == "100%") {
                EXPECT_DOUBLE_EQ(scale, normalScale); // the same display
            }
        }
        // Whole page: the page fits the box both ways.
        f.ZovoviComboBox1->setCurrentIndex(1);
        emit f.ZovoviComboBox1->activated(1);
        const QSize page = viewer->scrollBox()->pagePixels();
        EXPECT_LE(page.height(), viewer->clientHeight());
        EXPECT_LE(page.width(), viewer->clientWidth());
        EXPECT_EQ(viewer->absolutePageNo(), 1);
    });
    EXPECT_EQ(rows.runs, 1); // no zoom choice generates again
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PreviewTest, MenuShortcutsWorkFromEveryControl) {
    for (const bool fromZoomList : {false, true}) {
        SCOPED_TRACE(fromZoomList ? "zoom list" : "page box");
        Rows rows(2);
        bool printDialogShown = false;
        bool closedByEsc = false;
        run(rows, [&](TF_Preview &f) {
            ASSERT_TRUE(waitForEnd(f.ppViewer1));
            QWidget *control = fromZoomList ? static_cast<QWidget *>(f.ZovoviComboBox1)
                                            : static_cast<QWidget *>(f.NumEdit1);
            control->setFocus();
            ztest::whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
                printDialogShown = true;
                dialog->reject();
            });
            QTest::keyClick(control, Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(printDialogShown);
            // The offscreen platform gives the activation back to no one when a dialog closes.
            QApplication::setActiveWindow(&f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
            closedByEsc = !f.isVisible();
        });
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(rows.runs, 1); // cancelling the print leaves the pages as they were
    }
}

TEST_F(PreviewTest, GoToPageShortcutAndMenuContents) {
    Rows rows(2);
    run(rows, [&](TF_Preview &f) {
        QStringList items;
        for (const QAction *a : f.PopupMenu1->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + " " + a->shortcut().toString());
        }
        EXPECT_EQ(items, QStringList({"Imprime Ctrl+P", "-", "Ir para página ... Ctrl+G",
                                      "Zoom Ctrl+Z", "-", "Sair Esc"}));
        QTest::keyClick(f.NumEdit1, Qt::Key_Z, Qt::ControlModifier); // the edit's undo key
        EXPECT_EQ(focused(), f.ZovoviComboBox1);
        QTest::keyClick(f.ZovoviComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(focused(), f.NumEdit1);
    });
}

TEST_F(PreviewTest, PageNumberBeyond32BitsReachesTheHandlerAndTheWindowStays) {
    Rows rows(3);
    run(rows, [&](TF_Preview &f) {
        ASSERT_TRUE(waitForEnd(f.ppViewer1));
        f.NumEdit1->setValue(99999999999.0);
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.front(), "'99999999999' não é um valor inteiro válido");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "2");
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->absolutePageNo(), 2); // still working
    });
}

TEST_F(PreviewTest, GenerationErrorsReachTheHandler) {
    for (const int failingRow : {1, 5 * kRowsPerPage + 1}) {
        SCOPED_TRACE(failingRow);
        errors.clear();
        Rows rows(20);
        int row = 0;
        rows.report.detail().setBeforePrint([&](const zreport::RowView &, zreport::Band &) {
            if (++row == failingRow) {
                throw zreport::ReportError("linha com defeito");
            }
        });
        bool stayedOpen = false;
        run(rows, [&](TF_Preview &f) {
            waitForEnd(f.ppViewer1);
            stayedOpen = f.isVisible();
            // Page 1 failing leaves the report to be generated at the next entry.
            EXPECT_EQ(f.executed(), failingRow > 1);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(errors, QStringList{"linha com defeito"});
    }
}

TEST_F(PreviewTest, LongReportShowsPageOneWhileTheRestIsGenerated) {
    Rows rows(3000); // long enough to take several turns of the event loop
    TF_Preview form(app.window());
    zreport::Viewer *viewer = form.ppViewer1;
    // What the user sees when page 1 appears, and a key pressed while pages still arrive.
    int laidOutAtFirstPage = -1;
    QString statusAtFirstPage;
    QObject::connect(viewer, &zreport::Viewer::pageChanged, &form, [&] {
        if (laidOutAtFirstPage < 0) {
            laidOutAtFirstPage = viewer->pageCount();
            statusAtFirstPage = form.L_Status->text();
        }
    });
    int laidOutAtKey = -1;
    QObject::connect(viewer, &zreport::Viewer::statusChanged, &form, [&] {
        if (laidOutAtKey < 0 && viewer->isGenerating() && viewer->pageCount() > 1) {
            laidOutAtKey = viewer->pageCount();
            QTest::keyClick(form.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        }
    });
    run(form, rows, [&](TF_Preview &f) {
        EXPECT_TRUE(viewer->thumbnailView()->isVisible());
        ASSERT_TRUE(waitForEnd(viewer));
        EXPECT_EQ(viewer->absolutePageNo(), 3000); // the last page, once it was laid out
        EXPECT_EQ(f.NumEdit1->value(), 3000);
        EXPECT_EQ(viewer->thumbnailView()->model()->rowCount(), 3000);
        EXPECT_EQ(f.L_Status->text(), "Página 3000 de 3000");
    });
    EXPECT_EQ(laidOutAtFirstPage, 1);
    EXPECT_TRUE(statusAtFirstPage.startsWith("Gerando a página"))
        << statusAtFirstPage.toStdString();
    EXPECT_GT(laidOutAtKey, 1);
    EXPECT_LT(laidOutAtKey, 3000);
}

TEST_F(PreviewTest, EachShowingGeneratesOnceAndStartsAtPageWidth) {
    Rows rows(2);
    TF_Preview form(app.window());
    run(form, rows, [&](TF_Preview &f) {
        f.ZovoviComboBox1->setCurrentIndex(8);
        emit f.ZovoviComboBox1->activated(8);
        EXPECT_EQ(f.ppViewer1->zoomPercentage(), 150);
    });
    run(form, rows, [&](TF_Preview &f) {
        EXPECT_TRUE(f.executed());
        EXPECT_EQ(f.ZovoviComboBox1->currentIndex(), 0);
    });
    EXPECT_EQ(rows.runs, 2);
}

} // namespace
