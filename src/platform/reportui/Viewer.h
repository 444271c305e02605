// The Screen device: a widget that generates a report's pages in the background of the event
// loop (a batch per turn, from a timer) and shows them one at a time in a scroll box, with
// page navigation, zoom, a status text, page thumbnails and printing. The first page shows as
// soon as it is laid out. Generated pages stay in memory (the page cache) while the viewer
// shows the report, so moving between pages never lays them out again.
#pragma once

#include "platform/report/OutputJob.h"
#include "platform/report/Page.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QListView;

namespace zreport {

class Generator;
class PageView;
class Report;
class ThumbnailModel;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

// One scroll bar of the viewer's scroll box, as the preview window drives it: the position
// runs from 0 to range - client extent, the range being the whole content's extent.
class ScrollBarAccess {
public:
    explicit ScrollBarAccess(QScrollBar *bar)
        : bar_(bar) {}
    int position() const { return bar_->value(); }
    void setPosition(int position) { bar_->setValue(position); } // the bar keeps it in range
    int range() const { return bar_->maximum() + bar_->pageStep(); }
    int increment() const { return bar_->singleStep(); }

private:
    QScrollBar *bar_;
};

class Viewer : public QWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget *parent = nullptr);
    ~Viewer() override;

    // Shows `report` (not owned; nullptr detaches). The report must outlive the viewer or be
    // detached first.
    void setReport(Report *report);
    // The Screen device of an output job: shows the job's report here and generates it.
    OutputJob::DeviceHandler screen();
    Report *report() const { return report_; }

    // Starts a new run: lays out page 1 at once (its errors reach the caller) and the rest a
    // batch per event-loop turn. Errors of later batches go to the error handler.
    void generate();
    void cancelGeneration();
    bool isGenerating() const { return generating_; }
    void setErrorHandler(std::function<void(std::exception_ptr)> handler) {
        errorHandler_ = std::move(handler);
    }

    int pageCount() const { return static_cast<int>(pages_.size()); } // laid out so far
    const Page *page(int number) const;                               // 1-based
    int absolutePageNo() const { return current_; }                   // 0 before any page

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage(); // while generating, the last page once it is laid out
    // A page beyond those laid out shows when it is laid out (or the last page if it never
    // is); below 1, page 1.
    void gotoPage(int number);

    QString statusText() const { return status_; }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const;          // the zoom in effect, whichever the setting
    void setZoomPercentage(int percent); // also sets the setting to Percentage

    // The scroll box: the page display with its scroll bars.
    PageView *scrollBox() const { return view_; }
    ScrollBarAccess verticalBar() const;
    ScrollBarAccess horizontalBar() const;
    int clientHeight() const;
    int clientWidth() const;

    bool thumbnailsVisible() const;
    void setThumbnailsVisible(bool visible);
    QListView *thumbnailView() const { return thumbs_; }
    ThumbnailModel *thumbnailModel() const { return thumbModel_; }

    // Prints the report on the printer (the report's print dialog and cancel dialog apply).
    // Returns false when the user cancelled.
    bool print();

signals:
    void pageChanged();
    void statusChanged();
    void generationFinished();

private:
    void pump();
    bool takeNextPage();
    void finishGeneration();
    void failGeneration(std::exception_ptr error);
    void showPage(int number);
    void applyZoom();
    void setStatus(const QString &text);
    void updateStatus();

    Report *report_{nullptr};
    std::unique_ptr<Generator> generator_;
    std::deque<Page> pages_; // stable addresses: the page view points at one while more arrive
    QTimer timer_;
    bool generating_{false};
    bool cancelled_{false};
    int current_{0};
    int pending_{0}; // page asked for but not yet laid out
    QString status_;
    ZoomSetting zoomSetting_{ZoomSetting::PageWidth};
    int zoomPercent_{100};
    std::function<void(std::exception_ptr)> errorHandler_;
    PageView *view_;
    QListView *thumbs_;
    ThumbnailModel *thumbModel_;
};

} // namespace zreport
