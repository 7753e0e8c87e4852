/*
 * Opens the decoration menu and checks what it shows: the upgrade panel as a decoration reaches
 * its last stage, and the tray of stored cards as the window changes width. Each test starts the
 * decor system and places or stores its items before it opens the menu, then finds nodes by name
 * under the menu's view.
 */
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "game/hud/hubs/DecorMenuUpgradeInfoPanel.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/decor/menu/DecorMenuView.h"

namespace game {
namespace {

// OpenMenu is given the context as a plain number, while ShowDecorMenuWithContextAsync takes the
// enum itself.
constexpr int PLACEMENT = static_cast<int>(DecorMenuContext::Placement);
constexpr int UPGRADE = static_cast<int>(DecorMenuContext::Upgrade);

class DecorMenuTest : public DecorTest {
protected:
    // The menu must be open, and the name must exist where a caller uses the result unchecked.
    Ref<Node> MenuNode(std::string_view name) { return menu->View()->GetNode().FindDescendant(name); }
    std::string LevelText() {
        return MenuNode("UpgradeInfo")->FindDescendant("LevelText")->GetInChildren<Label>()->Text();
    }
};

TEST_F(DecorMenuTest, TheFeedingWellNamesItsDecorationAndLetsItsInstructionsGoOnceItIsFullyGrown) {
    StartDecor();
    const Ref<DecorDisplay> placed = Place("I_D2_001", "a");
    OpenMenu(UPGRADE, "a");
    const Ref<DecorMenuUpgradeInfoPanel> info = MenuNode("UpgradeInfo")->Get<DecorMenuUpgradeInfoPanel>();
    EXPECT_EQ(info->BoundSlot(), Slot("a"));
    EXPECT_EQ(LevelText(), "1");
    // Below the last stage the instructions have to outlast this wait.
    RunFor(2);
    EXPECT_TRUE(MenuNode("Instructions")->IsActive());
    EXPECT_FALSE(MenuNode("MaxLevel")->IsActive());

    // Fed to its last stage, as the menu shows itself again after a feeding.
    placed->DecorData()->upgradeCount = 2;
    Await(menu->ShowDecorMenuWithContextAsync({}, DecorMenuContext::Upgrade, Slot("a"), false));
    // The level reads as on the stage before; the banner tells the last stage apart.
    EXPECT_EQ(LevelText(), "2");
    EXPECT_TRUE(MenuNode("MaxLevel")->IsActive());
    RunFor(3);
    EXPECT_FALSE(MenuNode("Instructions")->IsActive());
    EXPECT_FALSE(MenuNode("MaxLevel")->IsActive());
}

TEST_F(DecorMenuTest, ATrayInANarrowWindowHoldsFewerCardsToAPageAtTheirFullSize) {
    StartDecor();
    // The repeated ids count as separate cards, five in all: 4 + 1 over two pages in the wide
    // window, 3 + 2 in the narrower ones.
    for (const char* id : {"I_D2_001", "I_D2_004", "I_D2_001", "I_D2_004", "I_D2_001"})
        Stored(id);
    OpenMenu(PLACEMENT);
    const Ref<DecorPagination> pages = MenuNode("Pages")->Get<DecorPagination>();
    // Cards off the page stay in the tree as inactive nodes, so only active children are counted.
    const auto shown = [this] {
        int cards = 0;
        for (const auto& card : MenuNode("Cards")->ChildSpan())
            cards += card->IsActive() ? 1 : 0;
        return cards;
    };
    // The last row repeats the first, to show that the fourth card returns when the window widens
    // again.
    const struct {
        Vec2 window;
        int perPage;
        int pages;
    } cases[] = {{{1920, 1080}, 4, 2}, {{1024, 768}, 3, 2}, {{800, 600}, 3, 2}, {{1920, 1080}, 4, 2}};
    for (const auto& [window, perPage, total] : cases) {
        Screen::Set(window);
        // The layout gets a few frames to follow the new size before it is read.
        Step(3);
        EXPECT_EQ(shown(), perPage) << "at width " << window.x;
        EXPECT_EQ(pages->TotalNumberOfPages(), total) << "at width " << window.x;
        EXPECT_FLOAT_EQ(MenuNode("Fit")->LocalScale().x, 1)
            << "its words keep their size at width " << window.x;
    }
    // The last page holds what is left, and its first card stays in view as the window narrows.
    pages->PageRight();
    EXPECT_EQ(shown(), 1);
    Screen::Set({1024, 768});
    // At four to a page the second page held only card 5; at three it holds cards 4 and 5, so the
    // page number stays 2.
    Step(3);
    EXPECT_EQ(pages->CurrentPageNumber(), 2);
    EXPECT_EQ(shown(), 2);
    Screen::Set({1920, 1080});
}

} // namespace
} // namespace game
