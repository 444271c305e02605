// The screen device.
#include "platform/reportui/Viewer.h"

#include "platform/report/Generator.h"
#include "platform/report/OutputJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTexts.h"
#include "platform/report/Units.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/ThumbnailModel.h"
#include "platform/reportui/WidgetDevices.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>

#include <climits>
#include <cmath>

namespace zreport {

namespace {
// Generates a report's pages in slices and shows one of them at a time. generate() lays out page 1
// directly, then a timer calls pump(), which appends pages through takeNextPage() until the
// generator has no more. Navigation ends in showPage(), or leaves a number in pending_ that pump()
// or finishGeneration() serves later. The page view points into pages_, so it is given nullptr
// before the pages are cleared. The generator exists only while generating_ is true, and each way
// of ending a run resets both.
constexpr int kSliceMs = 30; // generation time per event-loop turn
}

Viewer::Viewer(QWidget *parent)
    : QWidget(parent)
    , view_(new PageView(this))
    , thumbs_(new QListView(this))
    , thumbModel_(new ThumbnailModel([this](int row) { return page(row + 1); }, this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    thumbs_->setModel(thumbModel_);
    thumbs_->setUniformItemSizes(true);
    thumbs_->setIconSize(QSize(ThumbnailModel::kWidthPx, ThumbnailModel::kWidthPx * 3 / 2));
    thumbs_->setFixedWidth(ThumbnailModel::kWidthPx + 40);
    thumbs_->setViewMode(QListView::IconMode);
    thumbs_->setFlow(QListView::TopToBottom);
    thumbs_->setWrapping(false);
    thumbs_->setMovement(QListView::Static);
    thumbs_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(thumbs_);
    layout->addWidget(view_, 1);
    connect(thumbs_, &QListView::clicked, this,
            [this](const QModelIndex &index) { gotoPage(index.row() + 1); });
    connect(view_, &PageView::resized, this, &Viewer::applyZoom);
    // A zero interval fires whenever the event loop has handled its waiting events, so input is
    // served between slices.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Viewer::pump);
}

Viewer::~Viewer() {
    timer_.stop();
}

void Viewer::setReport(Report *report) {
    if (report == report_) {
        return;
    }
    // The generator was built on the old report, so it goes before report_ changes.
    cancelGeneration();
    report_ = report;
    if (report_ != nullptr) {
        thumbs_->setVisible(report_->settings().preview.showThumbnails);
    }
    view_->setPage(nullptr);
    pages_.clear();
    thumbModel_->reset();
    current_ = 0;
    pending_ = 0;
    setStatus(QString());
}

// The handler may outlive the widget, hence the QPointer. It returns once page 1 is laid out; the
// remaining pages follow from the timer.
OutputJob::DeviceHandler Viewer::screen() {
    return [viewer = QPointer<Viewer>(this)](OutputJob &job) {
        if (viewer.isNull()) {
            throw ReportError(QStringLiteral("O visualizador do relatório foi fechado."));
        }
        viewer->setReport(&job.report());
        viewer->generate();
        return true;
    };
}

void Viewer::generate() {
    if (report_ == nullptr) {
        throw ReportError(QStringLiteral("Nenhum relatório foi associado ao visualizador."));
    }
    cancelGeneration();
    view_->setPage(nullptr);
    pages_.clear();
    thumbModel_->reset();
    current_ = 0;
    pending_ = 0;
    cancelled_ = false;
    generator_ = std::make_unique<Generator>(*report_);
    generating_ = true;
    setStatus(ReportTexts::current().generatingPage.arg(1));
    try {
        // False on the first call means a report without pages: the run ends here and the timer is
        // never started.
        if (!takeNextPage()) {
            finishGeneration();
            return;
        }
    } catch (...) {
        // The run is closed before the error goes on to the caller; with generating_ left true,
        // gotoPage() would queue pages that never come.
        generator_.reset();
        generating_ = false;
        setStatus(QString());
        throw;
    }
    showPage(1);
    timer_.start();
}

// Pages already laid out stay and can still be browsed; only a request for a page beyond them is
// dropped.
void Viewer::cancelGeneration() {
    if (!generating_) {
        return;
    }
    timer_.stop();
    generator_.reset();
    generating_ = false;
    cancelled_ = true;
    if (pending_ > pageCount()) {
        pending_ = 0;
    }
    setStatus(ReportTexts::current().cancelled.arg(pageCount()));
}

bool Viewer::takeNextPage() {
    std::optional<Page> page = generator_->nextPage();
    if (!page) {
        return false;
    }
    // The page is stored before the model grows, because a view told of the new row may ask for
    // its picture, which is looked up through page().
    pages_.push_back(std::move(*page));
    thumbModel_->setPageCount(pageCount());
    return true;
}

// The time is checked between pages, so a page that takes 50 ms overruns the 30 ms slice and is
// the last of its turn. Exceptions stop here, as they must not pass through Qt's event loop.
void Viewer::pump() {
    QElapsedTimer slice;
    slice.start();
    try {
        while (slice.elapsed() < kSliceMs) {
            if (!takeNextPage()) {
                finishGeneration();
                return;
            }
            // After gotoPage(12) with 8 pages laid out, this shows page 12 as soon as it is
            // stored.
            if (pending_ > 0 && pending_ <= pageCount()) {
                const int target = pending_;
                pending_ = 0;
                showPage(target);
            }
        }
    } catch (...) {
        failGeneration(std::current_exception());
        return;
    }
    setStatus(ReportTexts::current().generatingPage.arg(pageCount() + 1));
}

void Viewer::finishGeneration() {
    timer_.stop();
    generator_.reset();
    generating_ = false;
    if (pending_ > 0) {
        // The run ended short of the page asked for: a request for page 12, or INT_MAX from
        // lastPage(), becomes page 5 of a 5 page report.
        const int target = std::min(pending_, pageCount());
        pending_ = 0;
        showPage(target);
    }
    updateStatus();
    emit generationFinished();
}

// Pages laid out before the error remain. The exception is rethrown locally only to get a message
// by its type; the handler receives the original pointer.
void Viewer::failGeneration(std::exception_ptr error) {
    timer_.stop();
    generator_.reset();
    generating_ = false;
    pending_ = 0;
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ReportError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("?");
    }
    setStatus(message);
    if (errorHandler_) {
        try {
            errorHandler_(error);
        } catch (...) {
            qWarning("report viewer: the error handler threw; its exception was dropped");
        }
    }
}

const Page *Viewer::page(int number) const {
    if (number < 1 || number > pageCount()) {
        return nullptr;
    }
    return &pages_[static_cast<size_t>(number - 1)];
}

// Showing the current page again refreshes the view and zoom but emits no pageChanged(). The zoom
// follows setPage() because a fit depends on the sheet's size.
void Viewer::showPage(int number) {
    if (pages_.empty()) {
        return;
    }
    number = std::clamp(number, 1, pageCount());
    const bool changed = number != current_;
    current_ = number;
    view_->setPage(page(number));
    applyZoom();
    // Setting the index in code does not emit clicked(), so this does not come back through
    // gotoPage().
    thumbs_->setCurrentIndex(thumbModel_->index(number - 1));
    updateStatus();
    if (changed) {
        emit pageChanged();
    }
}

void Viewer::firstPage() {
    gotoPage(1);
}

void Viewer::priorPage() {
    gotoPage(current_ - 1);
}

void Viewer::nextPage() {
    gotoPage(current_ + 1);
}

void Viewer::lastPage() {
    if (generating_) {
        // No page count reaches this number, so finishGeneration() resolves it. showPage() is
        // called directly because gotoPage() would clear the request.
        pending_ = INT_MAX;
        showPage(pageCount());
        return;
    }
    gotoPage(pageCount());
}

// During a run a number beyond the laid out pages only waits, and the shown page stays. A number
// that can be shown now replaces any earlier request.
void Viewer::gotoPage(int number) {
    if (number > pageCount() && generating_) {
        pending_ = number;
        return;
    }
    pending_ = 0;
    showPage(std::max(1, number));
}

void Viewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    applyZoom();
}

void Viewer::setZoomPercentage(int percent) {
    zoomPercent_ = std::max(1, percent);
    zoomSetting_ = ZoomSetting::Percentage;
    applyZoom();
}

// Works back from the scale in use: at 96 dpi, 100% is 3.78 pixels per mm, so a fitted scale of
// 1.89 reads as 50.
int Viewer::zoomPercentage() const {
    const double screenPixelsPerMm = logicalDpiX() / kMmPerInch;
    return static_cast<int>(std::lround(view_->pixelsPerMm() / screenPixelsPerMm * 100));
}

// Runs again on each resize of the scroll box. maximumViewportSize() does not depend on whether
// the bars are showing, so a bar that appears cannot make the fitted scale flip back and forth.
void Viewer::applyZoom() {
    const double screenPixelsPerMm = logicalDpiX() / kMmPerInch;
    const Page *shown = view_->page();
    if (zoomSetting_ == ZoomSetting::Percentage || shown == nullptr) {
        view_->setPixelsPerMm(screenPixelsPerMm * zoomPercent_ / 100.0);
        return;
    }
    // Fit against the box without scroll bars; page width leaves room for the vertical bar
    // when the page is then taller than the box.
    const QSize box = view_->maximumViewportSize();
    const int dead = 2 * view_->deadSpace();
    const QSizeF sheet = shown->sizeMm;
    double scale = (box.width() - dead) / sheet.width();
    if (zoomSetting_ == ZoomSetting::PageWidth) {
        // In a 1000 x 700 box with 60 pixels of dead space, a 210 x 297 mm sheet gets 940 / 210 =
        // 4.48 and would be 1389 pixels high, so the bar's width is taken off too.
        if (sheet.height() * scale + dead > box.height()) {
            scale = (box.width() - view_->verticalScrollBar()->sizeHint().width() - dead) /
                    sheet.width();
        }
    } else {
        scale = std::min(scale, (box.height() - dead) / sheet.height());
    }
    // A box smaller than the dead space gives a negative scale, which the view would ignore,
    // keeping its old one.
    view_->setPixelsPerMm(std::max(scale, 0.05));
}

ScrollBarAccess Viewer::verticalBar() const {
    return ScrollBarAccess(view_->verticalScrollBar());
}

ScrollBarAccess Viewer::horizontalBar() const {
    return ScrollBarAccess(view_->horizontalScrollBar());
}

int Viewer::clientHeight() const {
    return view_->viewport()->height();
}

int Viewer::clientWidth() const {
    return view_->viewport()->width();
}

bool Viewer::thumbnailsVisible() const {
    // isHidden() tells whether the strip itself was hidden, so the answer also holds before the
    // viewer is on screen.
    return !thumbs_->isHidden();
}

void Viewer::setThumbnailsVisible(bool visible) {
    thumbs_->setVisible(visible);
}

bool Viewer::print() {
    if (report_ == nullptr) {
        return false;
    }
    // The printer's run reads the same data source: the screen's run must not be under way.
    const bool wasGenerating = generating_;
    const int shown = current_;
    cancelGeneration();
    OutputJob job(*report_);
    WidgetDevices::install(job, this);
    const bool printed = job.run(DeviceType::Printer);
    if (wasGenerating) {
        generate();
        // generate() has laid out only page 1 by now, so a later page waits in pending_ until the
        // new run reaches it.
        gotoPage(shown);
    }
    return printed;
}

void Viewer::setStatus(const QString &text) {
    if (text == status_) {
        return;
    }
    status_ = text;
    emit statusChanged();
}

void Viewer::updateStatus() {
    if (generating_) {
        setStatus(ReportTexts::current().generatingPage.arg(pageCount() + 1));
    } else if (current_ > 0) {
        setStatus(ReportTexts::current().pageOf.arg(current_).arg(pageCount()));
    }
}

} // namespace zreport
