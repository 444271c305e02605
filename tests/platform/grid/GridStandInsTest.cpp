// The pack's initialisation, the style repository's look-ups and the image lists' drawing.
#include "platform/grid/GridPack.h"
#include "platform/grid/ImageList.h"
#include "platform/grid/StyleRepository.h"

#include <gtest/gtest.h>

namespace {

using zgrid::GridPack;
using zgrid::PackText;

TEST(GridPack, NestedInitialisationKeepsTextsUntilTheLastFinalisation) {
    GridPack::initialize();
    GridPack::initialize();
    GridPack::setText(PackText::DateEditClear, QStringLiteral("Limpar"));
    GridPack::finalize();
    EXPECT_TRUE(GridPack::isInitialized());
    EXPECT_EQ(GridPack::text(PackText::DateEditClear), QStringLiteral("Limpar"));
    GridPack::finalize();
    EXPECT_FALSE(GridPack::isInitialized());
    EXPECT_EQ(GridPack::text(PackText::DateEditClear), QStringLiteral("Clear"));
    GridPack::finalize(); // one too many: harmless
    EXPECT_FALSE(GridPack::isInitialized());
    for (int i = 0; i < GridPack::textCount(); ++i) {
        const auto id = static_cast<PackText>(i);
        EXPECT_EQ(GridPack::fromKey(GridPack::key(id)), id) << i;
    }
}

TEST(StyleRepository, SheetsResolveElementsToStylesAndLeaveTheRestToTheGrid) {
    zgrid::StyleRepository repo(nullptr, QStringLiteral("Repo"));
    repo.addStyle({QStringLiteral("s1"), QColor(Qt::white), QStringLiteral("Verdana"), 11, false,
                   QColor(Qt::black), zgrid::Charset::Ansi});
    repo.addStyle({QStringLiteral("s2"), QColor(0x0A, 0x24, 0x6A), std::nullopt, std::nullopt,
                   false, std::nullopt, zgrid::Charset::Default});
    repo.addStyleSheet({QStringLiteral("Default"),
                        QStringLiteral("Windows Standard"),
                        {{zgrid::ViewElement::Content, QStringLiteral("s1")},
                         {zgrid::ViewElement::Selection, QStringLiteral("s2")}}});
    const zgrid::GridStyle *content = repo.styleFor("Default", zgrid::ViewElement::Content);
    ASSERT_NE(content, nullptr);
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPointSize(12);
    const QFont f = content->font(base);
    EXPECT_EQ(f.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(f.pixelSize(), 11);
    const zgrid::GridStyle *selection = repo.styleFor("Default", zgrid::ViewElement::Selection);
    ASSERT_NE(selection, nullptr);
    EXPECT_FALSE(selection->setsFont());
    EXPECT_EQ(selection->font(base), base);
    EXPECT_EQ(repo.styleFor("Default", zgrid::ViewElement::Header), nullptr);
    EXPECT_EQ(repo.styleFor("Outra", zgrid::ViewElement::Content), nullptr);
}

TEST(ImageList, DrawsEachPictureOnceOnFirstUse) {
    int painted = 0;
    zgrid::ImageList list(nullptr, QStringLiteral("Lista"), QSize(48, 70), 2, true,
                          [&](QPainter &p, int index, QSize size) {
                              ++painted;
                              p.fillRect(0, 0, size.width() / 2, size.height(),
                                         index == 0 ? Qt::red : Qt::blue);
                          });
    EXPECT_EQ(list.drawnCount(), 0);
    const QImage &second = list.image(1);
    EXPECT_EQ(second.size(), QSize(48, 70));
    EXPECT_EQ(second.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(second.pixelColor(47, 0).alpha(), 0) << "transparent where nothing is drawn";
    list.image(1);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(list.drawnCount(), 1);
    EXPECT_THROW(list.image(2), std::out_of_range);
    EXPECT_THROW(list.image(-1), std::out_of_range);
}

} // namespace
