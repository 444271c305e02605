// The font set-up's worker ends in both ways a load can go: the database filled, or the load
// given up before the GUI application existed.
#include "platform/ui/FontSetup.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FontSetup, EndsWhetherOrNotTheDatabaseIsFilled) {
    { const zui::FontSetup abandoned; } // must not wait for a fill that never comes
    {
        zui::FontSetup fonts;
        fonts.fillDatabase();
        fonts.fillDatabase(); // a second word changes nothing
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

} // namespace
