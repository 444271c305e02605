// The incremental layout pass.
#include "platform/report/Generator.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/Units.h"

#include <algorithm>

namespace zreport {

namespace {
// Slack for the fit tests, so that rounding in summed heights does not push a band that just fits
// to the next page.
constexpr double kTol = kFitToleranceMm;
}

// The layouter keeps references to the measurer and the style table, so styles_, measurer_ and
// layouter_ must stay declared in this order. Pages share ownership of the table and may outlive
// the generator.
Generator::Generator(Report &report)
    : report_(report)
    , styles_(std::make_shared<StyleTable>())
    , measurer_(*styles_)
    , layouter_(measurer_, *styles_) {}

Generator::~Generator() = default;

// One step can finish no page or several, so finished pages queue in ready_ and steps run only
// while the queue is empty.
std::optional<Page> Generator::nextPage() {
    while (ready_.empty() && phase_ != Phase::Done) {
        try {
            step();
        } catch (...) {
            // A failed run cannot resume: pages finished within the failing step are dropped, and
            // later calls return nullopt.
            phase_ = Phase::Done;
            ready_.clear();
            throw;
        }
    }
    if (ready_.empty()) {
        return std::nullopt;
    }
    Page page = std::move(ready_.front());
    ready_.pop_front();
    return page;
}

void Generator::step() {
    switch (phase_) {
    case Phase::NotStarted:
        start();
        break;
    case Phase::Rows:
        processRow();
        break;
    case Phase::Closing:
        closeReport();
        phase_ = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
}

void Generator::start() {
    const PageSetup &setup = report_.settings().page;
    // Height left between the page bands. With a 297 mm page, 10 mm margins, a 20 mm header and a
    // 15 mm footer it is 242 mm.
    const double body = setup.pageSizeMm().height() - setup.marginTopMm - setup.marginBottomMm -
                        report_.pageHeader().height() - report_.pageFooter().height();
    if (body <= kTol) {
        throw ReportError(
            QStringLiteral("O cabeçalho e o rodapé de página do relatório \"%1\" não deixam "
                           "espaço para o corpo da página.")
                .arg(report_.name()));
    }
    // Runs before the source is fetched and the fields are bound, so a source, field or format set
    // by the handler counts for this run.
    if (report_.beforePrint()) {
        report_.beforePrint()();
    }
    printDateTime_ = zelta::now();
    source_ = report_.pipeline().dataSource();
    bindFields();
    const size_t groups = report_.groups().size();
    // Sized before beginPage(), which walks both vectors to find headers to reprint.
    groupOpen_.assign(groups, false);
    lastHeader_.assign(groups, std::nullopt);
    beginPage();
    if (source_ != nullptr) {
        source_->first();
        // A source without rows prints no detail and no group band, only the summary and the page
        // bands.
        phase_ = source_->eof() ? Phase::Closing : Phase::Rows;
    } else {
        // A report without data prints its detail once.
        printBand(report_.detail(), nullptr);
        phase_ = Phase::Closing;
    }
}

int Generator::slotFor(const QString &field, bool needsText) {
    return slotForIndex(report_.pipeline().fieldIndex(field), needsText);
}

// Components on the same field share one slot, so the field is read once per row. The text is
// fetched as soon as one of them needs it.
int Generator::slotForIndex(int index, bool needsText) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].sourceField == index) {
            slots_[i].needsText = slots_[i].needsText || needsText;
            return static_cast<int>(i);
        }
    }
    slots_.push_back({index, source_->fieldType(index), needsText});
    return static_cast<int>(slots_.size() - 1);
}

void Generator::bindFields() {
    slots_.clear();
    calcs_.clear();
    for (const Band *band : report_.bands()) {
        for (const auto &component : band->components()) {
            if (const auto *text = dynamic_cast<const DBText *>(component.get())) {
                // Unbound first, so that a failed look-up does not leave the slot of an earlier
                // run in the component.
                text->bindSlot(-1);
                const int index = report_.pipeline().fieldIndex(text->fieldName());
                const FieldType type = source_->fieldType(index);
                // Numbers and dates with a format print from the value alone, which spares a
                // displayText() call per row. A format on another type is ignored when printing,
                // so its text is still needed.
                const bool formatted = !text->displayFormat().isEmpty() &&
                                       (type == FieldType::Float || type == FieldType::Integer ||
                                        type == FieldType::DateTime);
                text->bindSlot(slotFor(text->fieldName(), !formatted));
            } else if (const auto *calc = dynamic_cast<const DBCalc *>(component.get())) {
                // The index is the sum's place in both calcs_ and calcValues_, which run in
                // parallel.
                calc->bind(slotFor(calc->fieldName(), false), static_cast<int>(calcs_.size()));
                calcs_.push_back(calc);
            }
        }
    }
    for (const auto &group : report_.groups()) {
        group->bindBreakSlot(slotFor(group->breakField(), false));
    }
    // Handlers may read any field of the row: then every field is kept with it.
    slotOfField_.clear();
    const auto &bands = report_.bands();
    if (source_ != nullptr && std::any_of(bands.begin(), bands.end(), [](const Band *b) {
            return static_cast<bool>(b->beforePrint());
        })) {
        slotOfField_.resize(static_cast<size_t>(source_->fieldCount()));
        for (int i = 0; i < source_->fieldCount(); ++i) {
            slotOfField_[static_cast<size_t>(i)] = slotForIndex(i, false);
        }
    }
    calcValues_.assign(calcs_.size(), 0.0);
    // Done after the last slot is added: takeSnapshot() writes both buffers by slot index without
    // resizing them.
    for (RowSnapshot &row : rows_) {
        row.assign(slots_.size(), FieldValue{});
    }
}

// Copies the row out of the source, because the cursor only moves forward and group footers still
// need the previous row after it has advanced.
void Generator::takeSnapshot(RowSnapshot &row) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot &slot = slots_[i];
        FieldValue &value = row[i];
        value.type = slot.type;
        value.isNull = source_->isNull(slot.sourceField);
        value.value = value.isNull ? QVariant() : source_->value(slot.sourceField);
        if (slot.needsText) {
            value.text = value.isNull ? QString() : source_->displayText(slot.sourceField);
        }
    }
}

bool Generator::groupChanged(int group, const RowSnapshot &current,
                             const RowSnapshot &previous) const {
    const int slot = report_.groups()[static_cast<size_t>(group)]->breakSlot();
    const FieldValue &a = current[static_cast<size_t>(slot)];
    const FieldValue &b = previous[static_cast<size_t>(slot)];
    // Two nulls belong to the same group; null against a value starts a new one.
    if (a.isNull || b.isNull) {
        return a.isNull != b.isNull;
    }
    return a.value != b.value;
}

void Generator::processRow() {
    RowSnapshot &current = rows_[current_];
    const RowSnapshot &previous = rows_[1 - current_];
    takeSnapshot(current);
    const int groups = static_cast<int>(report_.groups().size());
    // The first row has nothing to compare with, so every group opens from the outermost.
    int firstBreak = 0;
    if (anyRow_) {
        firstBreak = groups;
        for (int g = 0; g < groups; ++g) {
            if (groupChanged(g, current, previous)) {
                // A change in an outer group also ends the groups inside it, even if their own
                // values stay equal. With groups 0 to 2 and a change in 1, footers 2 and 1 print,
                // then headers 1 and 2.
                firstBreak = g;
                break;
            }
        }
        // Footers of the groups that end, inner first, with the values of their last row.
        for (int g = groups - 1; g >= firstBreak; --g) {
            // Closed before its footer prints, so a page break caused by the footer does not
            // reprint this group's header.
            groupOpen_[static_cast<size_t>(g)] = false;
            printBand(report_.groups()[static_cast<size_t>(g)]->footer(), &previous);
        }
    }
    for (int g = firstBreak; g < groups; ++g) {
        printGroupHeader(g, &current);
    }
    // Added after the footers and the header resets, and before the detail. With 5 and 7 in one
    // group and 2 opening the next, a sum reset by that group shows 12 in the footer, 0 in the new
    // header and 2 in the detail.
    for (size_t i = 0; i < calcs_.size(); ++i) {
        const FieldValue &value = current[static_cast<size_t>(calcs_[i]->slot())];
        if (!value.isNull) {
            calcValues_[i] += value.value.toDouble();
        }
    }
    printBand(report_.detail(), &current);
    anyRow_ = true;
    // The row just printed becomes the previous one, and the next snapshot overwrites the older
    // buffer.
    current_ = 1 - current_;
    source_->next();
    if (source_->eof()) {
        phase_ = Phase::Closing;
    }
}

// Does the work of printBand() itself to keep a copy of the laid-out header for later pages. Sums
// reset even when the header is hidden.
void Generator::printGroupHeader(int group, const RowSnapshot *row) {
    Group *g = report_.groups()[static_cast<size_t>(group)].get();
    for (size_t i = 0; i < calcs_.size(); ++i) {
        if (calcs_[i]->resetGroup() == g) {
            calcValues_[i] = 0;
        }
    }
    Band &band = g->header();
    runBeforePrint(band, row);
    if (band.isVisible()) {
        row_ = row;
        LaidOutBand laid = layouter_.layout(band, *this, report_.settings().page.marginLeftMm);
        lastHeader_[static_cast<size_t>(group)] = laid;
        flow(std::move(laid), &band);
    } else {
        lastHeader_[static_cast<size_t>(group)].reset();
    }
    // Set only after the header is placed; otherwise a page break inside flow() would reprint the
    // header and then print it again.
    groupOpen_[static_cast<size_t>(group)] = true;
}

void Generator::closeReport() {
    // processRow() has already swapped the buffers, so the last row is in the other one.
    const RowSnapshot *last = anyRow_ ? &rows_[1 - current_] : nullptr;
    if (anyRow_) {
        for (int g = static_cast<int>(report_.groups().size()) - 1; g >= 0; --g) {
            groupOpen_[static_cast<size_t>(g)] = false;
            printBand(report_.groups()[static_cast<size_t>(g)]->footer(), last);
        }
    }
    printBand(report_.summary(), last);
    endPage();
}

void Generator::runBeforePrint(Band &band, const RowSnapshot *row) {
    if (!band.beforePrint()) {
        return;
    }
    // Without a row the handler gets an empty RowView; this happens for page bands before the
    // first row and for a report without data.
    if (row == nullptr || source_ == nullptr) {
        band.beforePrint()(RowView(), band);
    } else {
        band.beforePrint()(RowView(report_.pipeline(), slotOfField_, *row), band);
    }
}

void Generator::printBand(Band &band, const RowSnapshot *row) {
    // The handler comes first because it may change the band, including its visibility.
    runBeforePrint(band, row);
    if (!band.isVisible()) {
        return;
    }
    row_ = row;
    flow(layouter_.layout(band, *this, report_.settings().page.marginLeftMm), &band);
}

// Places a band at yMm_, turning pages and cutting it as needed. On a 240 mm body with 30 mm left,
// a 50 mm band moves whole to the next page, while a 300 mm band is cut at up to 30 mm and
// continues overleaf.
void Generator::flow(LaidOutBand band, const Band *source) {
    if (band.heightMm <= kTol && band.items.empty()) {
        return;
    }
    for (;;) {
        const double room = bodyBottomMm_ - yMm_;
        if (band.heightMm <= room + kTol) {
            place(band, yMm_);
            yMm_ += band.heightMm;
            hasBody_ = true;
            return;
        }
        // Too tall for what is left: to the next page when a fresh page holds it, otherwise
        // as much as fits here and the rest on the following pages.
        const bool fitsFreshPage = band.heightMm <= bodyBottomMm_ - bodyTopMm_ + kTol;
        if ((hasBody_ && fitsFreshPage) || room <= kTol) {
            // The page is already fresh, so another one would offer no more room.
            if (!hasBody_) {
                throw ReportError(
                    QStringLiteral("Não há espaço na página para a faixa do relatório \"%1\".")
                        .arg(report_.name()));
            }
            endPage();
            beginPage();
            // Laid out again for the page it lands on (its page number); the handler does not
            // run twice.
            if (source != nullptr) {
                // Reached only before a cut, since hasBody_ is false on each page begun in this
                // loop; a remainder is thus never replaced by the whole band.
                band = layouter_.layout(*source, *this, report_.settings().page.marginLeftMm);
            }
            continue;
        }
        LaidOutBand top = BandLayouter::cut(band, room);
        place(top, yMm_);
        hasBody_ = true;
        endPage();
        beginPage();
    }
}

// Shifts copies and leaves the band at its own origin, so a kept group header can be placed again
// on later pages.
void Generator::place(const LaidOutBand &band, double topMm) {
    const auto dy = static_cast<float>(topMm);
    for (const Primitive &p : band.items) {
        page_.items.push_back(p);
        Primitive &placed = page_.items.back();
        placed.y += dy;
        placed.clipY += dy;
    }
}

void Generator::beginPage() {
    const PageSetup &setup = report_.settings().page;
    // Counted before the header is laid out, so that its page number is the new page's.
    ++pageNumber_;
    page_ = Page{};
    page_.number = pageNumber_;
    page_.sizeMm = setup.pageSizeMm();
    page_.styles = styles_;
    page_.items.reserve(lastPageItems_);
    yMm_ = setup.marginTopMm;
    // The footer's designed height stays reserved even when the footer is hidden; a hidden header
    // gives its space to the body.
    bodyBottomMm_ = page_.sizeMm.height() - setup.marginBottomMm - report_.pageFooter().height();
    hasBody_ = false;

    Band &header = report_.pageHeader();
    runBeforePrint(header, row_);
    if (header.isVisible()) {
        LaidOutBand laid = layouter_.layout(header, *this, setup.marginLeftMm);
        place(laid, yMm_);
        yMm_ += laid.heightMm;
    }
    bodyTopMm_ = yMm_;
    for (size_t g = 0; g < groupOpen_.size(); ++g) {
        const auto &repeat = lastHeader_[g];
        // Open groups repeat from the outermost inwards, and a header that would not fit above the
        // footer is left out.
        if (groupOpen_[g] && repeat && report_.groups()[g]->reprintsOnSubsequentPage() &&
            yMm_ + repeat->heightMm <= bodyBottomMm_ + kTol) {
            place(*repeat, yMm_);
            yMm_ += repeat->heightMm;
        }
    }
}

void Generator::endPage() {
    const PageSetup &setup = report_.settings().page;
    Band &footer = report_.pageFooter();
    runBeforePrint(footer, row_);
    if (footer.isVisible()) {
        LaidOutBand laid = layouter_.layout(footer, *this, setup.marginLeftMm);
        // Anchored at the bottom margin by its laid-out height: 15 mm on a 297 mm page with a 10
        // mm margin starts at 272 mm.
        place(laid, page_.sizeMm.height() - setup.marginBottomMm - laid.heightMm);
    }
    lastPageItems_ = page_.items.size();
    ready_.push_back(std::move(page_));
    page_ = Page{};
}

// With no current row or an unbound slot the field reads as null, so its text prints empty.
const FieldValue &Generator::field(int slot) const {
    static const FieldValue kNull;
    if (row_ == nullptr || slot < 0) {
        return kNull;
    }
    return (*row_)[static_cast<size_t>(slot)];
}

double Generator::calcValue(int calcIndex) const {
    return calcIndex >= 0 ? calcValues_[static_cast<size_t>(calcIndex)] : 0.0;
}

} // namespace zreport
