// The layout pass of one run of a report: reads the pipeline row by row, prints group
// headers and footers, details, the summary and the page bands in order, measuring each band
// before placing it, and hands out finished pages one at a time. A device pulls pages with
// nextPage() as fast as it can use them, so page 1 shows or prints before the last page is
// laid out, and stopping is simply not asking for more. Work per row is constant.
#pragma once

#include "platform/report/BandLayouter.h"
#include "platform/report/Page.h"
#include "platform/report/PrintContext.h"
#include "platform/report/StyleTable.h"
#include "platform/report/TextMeasurer.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace zreport {

class Report;
class DBCalc;
class Band;

class Generator : private PrintContext {
public:
    // The run starts (the report's before-print handler runs) on the first nextPage().
    explicit Generator(Report &report);
    ~Generator() override;
    Generator(const Generator &) = delete;
    Generator &operator=(const Generator &) = delete;

    // The next finished page; nullopt after the last. Exceptions of handlers or of the data
    // source pass through and end the run.
    std::optional<Page> nextPage();

    bool isFinished() const { return phase_ == Phase::Done && ready_.empty(); }
    int pagesLaidOut() const { return pageNumber_; }

private:
    enum class Phase { NotStarted, Rows, Closing, Done };
    using RowSnapshot = std::vector<FieldValue>;
    struct Slot {
        int sourceField;
        FieldType type;
        bool needsText;
    };

    void step();
    void start();
    void bindFields();
    int slotFor(const QString &field, bool needsText);
    int slotForIndex(int sourceField, bool needsText);
    void processRow();
    void closeReport();
    void takeSnapshot(RowSnapshot &row);
    bool groupChanged(int group, const RowSnapshot &current, const RowSnapshot &previous) const;
    void runBeforePrint(Band &band, const RowSnapshot *row);
    void printBand(Band &band, const RowSnapshot *row);
    void printGroupHeader(int group, const RowSnapshot *row);
    void flow(LaidOutBand band, const Band *source);
    void place(const LaidOutBand &band, double topMm);
    void beginPage();
    void endPage();

    // PrintContext
    const FieldValue &field(int slot) const override;
    double calcValue(int calcIndex) const override;
    int pageNumber() const override { return pageNumber_; }
    zelta::DateTime printDateTime() const override { return printDateTime_; }

    Report &report_;
    std::shared_ptr<StyleTable> styles_;
    TextMeasurer measurer_;
    BandLayouter layouter_;
    Phase phase_{Phase::NotStarted};
    DataSource *source_{nullptr};
    zelta::DateTime printDateTime_{0};

    std::vector<Slot> slots_;
    std::vector<int> slotOfField_; // for before-print handlers: each source field's slot
    std::vector<const DBCalc *> calcs_;
    std::vector<double> calcValues_;
    RowSnapshot rows_[2];
    int current_{0}; // index in rows_ of the row being printed
    bool anyRow_{false};
    const RowSnapshot *row_{nullptr}; // the row components read now

    std::vector<bool> groupOpen_;                        // header printed, footer not yet
    std::vector<std::optional<LaidOutBand>> lastHeader_; // for reprinting on a new page

    Page page_;
    int pageNumber_{0};
    double yMm_{0};
    double bodyTopMm_{0};
    double bodyBottomMm_{0};
    bool hasBody_{false};
    size_t lastPageItems_{0};
    std::deque<Page> ready_;
};

} // namespace zreport
