// The data module as created: its components, the connection's settings (the log-in from the
// installation, nothing built in), the grid styles, and the pack translations it loads.
#include "frame/TDataModule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/grid/GridPack.h"
#include "platform/grid/ImageList.h"
#include "platform/grid/Localizer.h"
#include "platform/grid/StyleRepository.h"
#include "platform/i18n/LangDispatcher.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zgrid::GridPack;
using zgrid::PackText;

// Builds the data module from made-up installation settings and compares its components with the
// expected values, without opening the connection. The settings pass into the connection's
// parameters; an empty driver leaves the module's own choice in place. The translation tests take
// another path: a file is written to a temporary folder, the module loads it, and the result is
// read back through GridPack. Those texts are shared by the whole process rather than held by the
// module, so the PackTranslations fixture has to put them back after each test.
zelta::InstallationSettings settings(const QString &driver = {}) {
    zelta::InstallationSettings s;
    s.userName = QStringLiteral("OPERADOR");
    s.password = QStringLiteral("senha-do-operador");
    s.serverName = QStringLiteral("ZELTAPRD");
    s.driver = driver;
    s.rolePassword = QStringLiteral("PAPEL123");
    return s;
}

TEST(DataModule, ComponentsInDeclarationOrderWithTheirNames) {
    TDataModule_Library dm(nullptr, settings());
    EXPECT_EQ(dm.objectName(), QStringLiteral("DataModule_Library"));
    QStringList names;
    // Qt lists children in the order they were added, so the names also show the order in which
    // the components were created.
    for (QObject *child : dm.children()) {
        names << child->objectName();
    }
    EXPECT_EQ(names, (QStringList{"siLangDispatcher_Main", "Database1", "imageListVeiculos",
                                  "ImageListCheckListVeiculos", "ImageListPneus", "cxLocalizer",
                                  "Main_StyleRepository"}));

    EXPECT_EQ(dm.siLangDispatcher_Main->languageNames(),
              (QStringList{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(dm.siLangDispatcher_Main->activeLanguage(), 1);
    // The dispatcher is found by the module's object name, a dot and its own name, so renaming
    // either one breaks this lookup.
    EXPECT_EQ(zi18n::LangDispatcher::find("DataModule_Library.siLangDispatcher_Main"),
              dm.siLangDispatcher_Main);

    struct List {
        zgrid::ImageList *list;
        QSize size;
        int count;
    } lists[] = {{dm.imageListVeiculos, {256, 150}, 30},
                 {dm.ImageListCheckListVeiculos, {256, 150}, 30},
                 {dm.ImageListPneus, {48, 70}, 2}};
    for (const List &l : lists) {
        EXPECT_EQ(l.list->imageSize(), l.size) << l.list->objectName().toStdString();
        EXPECT_EQ(l.list->count(), l.count);
        EXPECT_TRUE(l.list->isTransparent());
        // Checked before the image call below, which asks for a picture and so would raise the
        // count.
        EXPECT_EQ(l.list->drawnCount(), 0) << "pictures are drawn only when asked for";
        // The highest valid index is one less than the count: 29 for a list of 30 pictures, 1 for
        // the tyre list of 2.
        EXPECT_EQ(l.list->image(l.count - 1).size(), l.size);
    }
}

TEST(DataModule, ConnectionStaysClosedWithTheInstallationsLogIn) {
    TDataModule_Library dm(nullptr, settings());
    zdb::Database *db = dm.Database1;
    EXPECT_FALSE(db->connected());
    EXPECT_EQ(db->aliasName(), QStringLiteral("Data_Base"));
    // settings() was called without a driver, so this is the value the module falls back on.
    EXPECT_EQ(db->driverName(), QStringLiteral("ORACLE")) << "the designed driver by default";
    EXPECT_FALSE(db->loginPrompt());
    EXPECT_EQ(db->sessionName(), QStringLiteral("Default"));
    // The comparison covers order as well as content, so moving a line fails the test too. Server,
    // user name and password come from settings(); the other lines are the module's own.
    const QStringList expected{"SERVER NAME=ZELTAPRD",
                               "NET PROTOCOL=TNS",
                               "OPEN MODE=READ/WRITE",
                               "SCHEMA CACHE SIZE=8",
                               "LANGDRIVER=BLLT1PT0",
                               "SQLQRYMODE=SERVER",
                               "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                               "SCHEMA CACHE TIME=-1",
                               "MAX ROWS=-1",
                               "BATCH COUNT=200",
                               "ENABLE SCHEMA CACHE=FALSE",
                               "SCHEMA CACHE DIR=",
                               "ENABLE BCD=FALSE",
                               "ENABLE INTEGERS=FALSE",
                               "LIST SYNONYMS=NONE",
                               "ROWSET SIZE=20",
                               "BLOBS TO CACHE=6144",
                               "BLOB SIZE=8192",
                               "USER NAME=OPERADOR",
                               "PASSWORD=senha-do-operador",
                               "DEFAULT COMPANY=1"};
    EXPECT_EQ(db->params(), expected);
}

TEST(DataModule, NothingOfTheLogInIsBuiltIn) {
    TDataModule_Library dm(nullptr, zelta::InstallationSettings{});
    // Comparing with QString() accepts a line that is absent as well as one with nothing after the
    // equals sign.
    EXPECT_EQ(dm.Database1->paramValue("USER NAME"), QString());
    EXPECT_EQ(dm.Database1->paramValue("PASSWORD"), QString());
    EXPECT_EQ(dm.Database1->paramValue("SERVER NAME"), QString());
}

TEST(DataModule, TheEmbeddedDriverOpensTheServerNameAsItsFile) {
    TDataModule_Library dm(nullptr, settings(QStringLiteral("SQLITE")));
    EXPECT_EQ(dm.Database1->driverName(), QStringLiteral("SQLITE"));
    // With this driver the server name setting holds a file path, which is handed on as DATABASE.
    EXPECT_EQ(dm.Database1->paramValue("DATABASE"), QStringLiteral("ZELTAPRD"));
}

TEST(DataModule, RoleStatementQuotesThePasswordAndRefusesWhatCouldBreakOut) {
    EXPECT_EQ(roleStatement(QStringLiteral("ABC123XYZ")),
              QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"ABC123XYZ\""));
    // A double quote would end the quoted password early and let the rest be read as SQL; a line
    // break and an empty password are refused as well.
    for (const QString &bad : {QStringLiteral("AB\"; DROP"), QStringLiteral("AB\nC"), QString()}) {
        try {
            roleStatement(bad);
            // Reached only when roleStatement returns instead of throwing.
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const zdb::DatabaseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("ZELTA_USER")));
            // Every string contains the empty one, so this check would fail for the empty password
            // whatever the message said.
            if (!bad.isEmpty()) {
                EXPECT_FALSE(e.message().contains(bad)) << "the password is never shown";
            }
        }
    }
}

TEST(DataModule, StylesAndStyleSheets) {
    TDataModule_Library dm(nullptr, settings());
    const zgrid::StyleRepository &repo = *dm.Main_StyleRepository;
    // An assertion rather than an expectation, because the lines below dereference styles looked
    // up by name.
    ASSERT_EQ(repo.styleNames().size(), 23);
    EXPECT_EQ(repo.styleNames().first(), QStringLiteral("cxStyle1"));
    EXPECT_EQ(repo.styleNames().last(), QStringLiteral("cxStyle23"));

    const zgrid::GridStyle *s5 = repo.style("cxStyle5");
    EXPECT_EQ(s5->color, QColor(0x80, 0x80, 0x80)) << "grey";
    EXPECT_EQ(s5->textColor, QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(s5->fontName, QStringLiteral("Verdana"));
    EXPECT_EQ(s5->fontPixels, 11);
    EXPECT_EQ(s5->charset, zgrid::Charset::Ansi);
    // A style may leave an attribute unset, and an unset one has no value at all, which differs
    // from holding a default colour.
    EXPECT_FALSE(repo.style("cxStyle7")->textColor.has_value()) << "left to the grid";
    const zgrid::GridStyle *s18 = repo.style("cxStyle18");
    EXPECT_EQ(s18->fontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(s18->fontPixels, 13);
    EXPECT_TRUE(s18->bold);
    EXPECT_EQ(s18->charset, zgrid::Charset::Default);
    EXPECT_FALSE(repo.style("cxStyle14")->setsFont());

    for (const char *sheet : {"Default", "Default2"}) {
        ASSERT_NE(repo.styleSheet(sheet), nullptr);
        EXPECT_EQ(repo.styleSheet(sheet)->caption, QStringLiteral("Windows Standard"));
        // These compare pointers: a sheet must lead to the repository's own style object, not to
        // an equal copy.
        EXPECT_EQ(repo.styleFor(sheet, zgrid::ViewElement::Selection), repo.style("cxStyle11"));
        EXPECT_EQ(repo.styleFor(sheet, zgrid::ViewElement::Inactive), repo.style("cxStyle8"));
        EXPECT_EQ(repo.styleFor(sheet, zgrid::ViewElement::Header), repo.style("cxStyle7"));
    }
    // Of the elements checked, the band header is the one that tells the two sheets apart: Default
    // has no style for it, and the lookup then gives null.
    EXPECT_EQ(repo.styleFor("Default", zgrid::ViewElement::BandHeader), nullptr);
    EXPECT_EQ(repo.styleFor("Default2", zgrid::ViewElement::BandHeader), repo.style("cxStyle12"));
}

class PackTranslations : public testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TDataModule_Library> dm =
        std::make_unique<TDataModule_Library>(nullptr, settings());

    // Opening for writing empties the file, so each call replaces the former text, and f closes on
    // return, so the text is complete before the module reads it. A failed assertion here leaves
    // only this helper, not the test that called it.
    void write(const char *text) {
        QFile f(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The module goes first, then the texts are reset, so a test that fails halfway can't leave
    // its translations to the next one.
    void TearDown() override {
        dm.reset();
        GridPack::resetTexts();
    }
};

TEST_F(PackTranslations, AMissingFileLeavesTheBuiltInTexts) {
    dm->loadPackTranslations(dir.path());
    // A missing file is no error: the call returns and the localizer just stays inactive.
    EXPECT_FALSE(dm->cxLocalizer->isActive());
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Today"));
}

TEST_F(PackTranslations, LanguageNumberOneCountedFromZeroOrTheLastOne) {
    struct Case {
        const char *name;
        const char *file;
        // The smaller of 1 and the number of languages less one: three languages give 1, a single
        // one gives 0, and none gives -1.
        int index;
        const char *today;
    } cases[] = {
        {"three languages", "[A]\nDateEditToday=A\n[B]\nDateEditToday=B\n[C]\nDateEditToday=C\n", 1,
         "B"},
        {"a single language", "[Português]\nDateEditToday=Hoje\n", 0, "Hoje"},
        {"no language", "; vazio\n", -1, "Today"},
    };
    for (const Case &c : cases) {
        write(c.file);
        // The same module loads each file in turn, so a load must also drop the texts of the one
        // before: the last case gets Today back after Hoje.
        dm->loadPackTranslations(dir.path());
        EXPECT_EQ(dm->cxLocalizer->languageIndex(), c.index) << c.name;
        EXPECT_TRUE(dm->cxLocalizer->isActive()) << c.name;
        EXPECT_EQ(GridPack::text(PackText::DateEditToday), QString::fromUtf8(c.today)) << c.name;
    }
}

TEST_F(PackTranslations, FreeingTheModuleGivesTheBuiltInTextsBack) {
    write("[Português]\nDateEditToday=Hoje\n");
    dm->loadPackTranslations(dir.path());
    dm.reset();
    // Read before TearDown resets the texts, so it is the module's destruction that must have
    // restored them.
    EXPECT_EQ(GridPack::text(PackText::DateEditToday), QStringLiteral("Today"));
}

} // namespace
