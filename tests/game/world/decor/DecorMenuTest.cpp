#include "engine/ui/Label.h"
#include "game/hud/hubs/DecorMenuUpgradeInfoPanel.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/decor/menu/DecorMenuView.h"

namespace game {
namespace {

constexpr int UPGRADE = static_cast<int>(DecorMenuContext::Upgrade);

class DecorMenuTest : public DecorTest {
protected:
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

} // namespace
} // namespace game
