// The grid pack's initialisation, finalisation and built-in texts.
#include "GridPack.h"

#include <QStringList>

#include <array>

namespace zgrid {

namespace {

struct BuiltIn {
    PackText id;
    const char *key;
    const char *text;
};

// In the order of PackText.
constexpr std::array kBuiltIn = {
    BuiltIn{PackText::GridNoDataInfoText, "GridNoDataInfoText", "<No data to display>"},
    BuiltIn{PackText::GridGroupByBoxCaption, "GridGroupByBoxCaption",
            "Drag a column header here to group by that column"},
    BuiltIn{PackText::GridSortAscending, "GridSortAscending", "Sort Ascending"},
    BuiltIn{PackText::GridSortDescending, "GridSortDescending", "Sort Descending"},
    BuiltIn{PackText::GridClearSorting, "GridClearSorting", "Clear Sorting"},
    BuiltIn{PackText::GridFooterSum, "GridFooterSum", "Sum"},
    BuiltIn{PackText::GridFooterCount, "GridFooterCount", "Count"},
    BuiltIn{PackText::GridFooterMin, "GridFooterMin", "Min"},
    BuiltIn{PackText::GridFooterMax, "GridFooterMax", "Max"},
    BuiltIn{PackText::GridFooterAverage, "GridFooterAverage", "Average"},
    BuiltIn{PackText::DateEditToday, "DateEditToday", "Today"},
    BuiltIn{PackText::DateEditClear, "DateEditClear", "Clear"},
    BuiltIn{PackText::CheckBoxChecked, "CheckBoxChecked", "Checked"},
    BuiltIn{PackText::CheckBoxUnchecked, "CheckBoxUnchecked", "Unchecked"},
};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kBuiltIn.size(); ++i) {
        if (static_cast<std::size_t>(kBuiltIn[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumOrder(), "the built-in table is indexed by PackText");

struct State {
    int initCount = 0;
    QStringList texts;
    State() { resetTo(*this); }
    static void resetTo(State &s) {
        s.texts.clear();
        for (const BuiltIn &b : kBuiltIn) {
            s.texts << QString::fromUtf8(b.text);
        }
    }
};

State &state() {
    static State s;
    return s;
}

std::size_t index(PackText id) {
    return static_cast<std::size_t>(id);
}

} // namespace

void GridPack::initialize() {
    State &s = state();
    if (s.initCount++ == 0) {
        resetTexts();
    }
}

void GridPack::finalize() {
    State &s = state();
    if (s.initCount > 0 && --s.initCount == 0) {
        resetTexts();
    }
}

bool GridPack::isInitialized() {
    return state().initCount > 0;
}

QString GridPack::text(PackText id) {
    return state().texts.at(static_cast<qsizetype>(index(id)));
}

void GridPack::setText(PackText id, const QString &text) {
    state().texts[static_cast<qsizetype>(index(id))] = text;
}

void GridPack::resetTexts() {
    State::resetTo(state());
}

QString GridPack::builtInText(PackText id) {
    return QString::fromUtf8(kBuiltIn.at(index(id)).text);
}

QString GridPack::key(PackText id) {
    return QString::fromLatin1(kBuiltIn.at(index(id)).key);
}

std::optional<PackText> GridPack::fromKey(const QString &key) {
    for (const BuiltIn &b : kBuiltIn) {
        if (key.compare(QLatin1String(b.key), Qt::CaseInsensitive) == 0) {
            return b.id;
        }
    }
    return std::nullopt;
}

int GridPack::textCount() {
    return static_cast<int>(kBuiltIn.size());
}

} // namespace zgrid
