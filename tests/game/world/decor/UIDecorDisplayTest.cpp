/*
 * Puts a rig display that shows its evolution under a shop node, and checks that its upgrade sound
 * plays, or stays away once the display is destroyed.
 */
#include "game/world/decor/menu/UIDecorDisplay.h"

#include "engine/animation/rig/RigGraphic.h"
#include "game/progression/decor/DecorTest.h"

namespace game {
namespace {

class UIDecorDisplayTest : public DecorTest {
protected:
    Ref<Node> ShowOff() {
        AddContent(
            "templates/ShowOff.xml",
            R"(<Node><RigGraphic/><UISkeletonDecorDisplay skeleton="#" showEvolution="true"/></Node>)");
        return Instantiate("ShowOff", Root().CreateNode("Shop"), Root());
    }
};

TEST_F(UIDecorDisplayTest, TheShowOffSoundsItsChangeUnlessTheShopClosesFirst) {
    StartDecor();
    ShowOff();
    RunFor(3);
    EXPECT_THAT(sounds->played, testing::Contains("SFX/sfx_com_upgrade"));

    sounds->played.clear();
    const Ref<Node> closing = ShowOff();
    // One second ends before the sound is due; the three run after the node goes would otherwise
    // have brought it.
    RunFor(1);
    closing->Destroy();
    RunFor(3);
    EXPECT_THAT(sounds->played, testing::Not(testing::Contains("SFX/sfx_com_upgrade")));
}

} // namespace
} // namespace game
