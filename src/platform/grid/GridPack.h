// The grid and editor pack as a whole: its library initialisation and finalisation, and the
// table of its built-in texts (captions our grid views, date edits and check boxes show),
// which a localiser may replace. One table per process, as the pack's resource texts are.
#pragma once

#include <QString>

#include <optional>

namespace zgrid {

enum class PackText {
    GridNoDataInfoText,    // shown by an empty grid
    GridGroupByBoxCaption, // the group-by box's prompt
    GridSortAscending,     // column header menu
    GridSortDescending,
    GridClearSorting,
    GridFooterSum, // footer summary captions
    GridFooterCount,
    GridFooterMin,
    GridFooterMax,
    GridFooterAverage,
    DateEditToday, // date edit drop-down buttons
    DateEditClear,
    CheckBoxChecked, // check-box column values shown as text
    CheckBoxUnchecked,
};

class GridPack {
public:
    static void initialize(); // built-in texts in place; counts nested calls
    static void finalize();   // undoes one initialize(); the last one drops localised texts
    static bool isInitialized();

    static QString text(PackText id);
    static void setText(PackText id, const QString &text);
    static void resetTexts(); // every text back to the built-in one

    static QString builtInText(PackText id);
    // The key naming a text in localisation files, e.g. "GridNoDataInfoText".
    static QString key(PackText id);
    static std::optional<PackText> fromKey(const QString &key);
    static int textCount();
};

} // namespace zgrid
