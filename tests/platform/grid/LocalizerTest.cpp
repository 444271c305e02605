// The pack's localiser: its file format, language choice, and giving the built-in texts back.
#include "platform/grid/Localizer.h"

#include "platform/grid/GridPack.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zgrid::GridPack;
using zgrid::PackText;

const char kTwoLanguages[] = "; traducoes do pacote\n"
                             "GridNoDataInfoText=fora de secao: ignorada\n"
                             "[Português (Brasil)]\r\n"
                             "GridNoDataInfoText=<Nenhum dado para exibir>\r\n"
                             "dateedittoday = Hoje\n"
                             "ChaveDesconhecida=x\n"
                             "# comentario\n"
                             "\n"
                             "[Español]\n"
                             "GridNoDataInfoText=<No hay datos>\n"
                             "GridGroupByBoxCaption=Arrastre aquí\\nuna columna \\\\ agrupar\n";

class LocalizerTest : public testing::Test {
protected:
    zgrid::Localizer localizer{nullptr, QStringLiteral("cxLocalizer")};
    void TearDown() override { GridPack::resetTexts(); }
};

TEST_F(LocalizerTest, ReadsSectionsAsLanguagesInFileOrder) {
    localizer.loadFromText(QString::fromUtf8(kTwoLanguages));
    EXPECT_EQ(localizer.languageNames(),
              (QStringList{QStringLiteral("Português (Brasil)"), QStringLiteral("Español")}));
    EXPECT_EQ(localizer.translation(0, PackText::DateEditToday), QStringLiteral("Hoje"))
        << "keys in any case, blanks around '=' dropped";
    EXPECT_EQ(localizer.translation(0, PackText::GridNoDataInfoText),
              QStringLiteral("<Nenhum dado para exibir>"))
        << "a line outside any section is not a translation";
    EXPECT_EQ(localizer.translation(1, PackText::GridGroupByBoxCaption),
              QStringLiteral("Arrastre aquí\nuna columna \\ agrupar"));
    EXPECT_TRUE(localizer.translation(1, PackText::DateEditToday).isEmpty());
}

TEST_F(LocalizerTest, ActiveLanguageReplacesTheTextsItHasAndDeactivatingGivesThemBack) {
    localizer.loadFromText(QString::fromUtf8(kTwoLanguages));
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(GridPack::text(PackText::GridNoDataInfoText), QStringLiteral("<No hay datos>"));
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Today"))
        << "a text the language lacks stays built in";

    localizer.setLanguageIndex(0);
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Hoje"));
    EXPECT_EQ(GridPack::text(PackText::GridGroupByBoxCaption),
              GridPack::builtInText(PackText::GridGroupByBoxCaption))
        << "switching language drops the previous language's texts";

    localizer.setLanguageIndex(7); // no such language: none
    EXPECT_EQ(localizer.languageIndex(), -1);
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Today"));

    localizer.setLanguageIndex(0);
    localizer.setActive(false);
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Today"));
}

TEST_F(LocalizerTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("traducao.ini"));
    try {
        localizer.loadFromFile(missing);
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
    }
}

} // namespace
