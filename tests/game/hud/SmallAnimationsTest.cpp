/*
 * Plays a bounce and a fade on nodes built from small templates, running the engine for set times
 * and reading position, alpha and active state. Times are checked a little before and after an
 * end, not exactly on it.
 */
#include "game/hud/SmallAnimations.h"

#include "engine/scene/Factory.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class SmallAnimationsTest : public EngineTest {
protected:
    Ref<Node> Make(const std::string& body) {
        AddContent("templates/Animated.xml", "<Node>" + body + "</Node>");
        return Instantiate("Animated", Root().CreateNode("Screen"));
    }
};

TEST_F(SmallAnimationsTest, ABounceAtTheOriginTakesItsStartAgainEachTime) {
    const Ref<Node> node =
        Make(R"(<BounceSpriteAnimation height="20" duration="0.5" onlyWhenEnabled="true"/>)");
    const Ref<BounceSpriteAnimation> bounce = node->Get<BounceSpriteAnimation>();
    RunFor(0.25);
    // Half of the 0.5 duration has passed, so the node is on its way up.
    EXPECT_GT(node->LocalPosition().y, 1);
    node->SetActive(false);
    // Its start was nothing, so nothing put it back; it takes where it stands at the next start.
    node->SetLocalPosition({30, 40});
    node->SetActive(true);
    EXPECT_EQ(bounce->LocalStartPosition(), (Vec2{30, 40}));
    RunFor(0.5);
    // One duration carries it the full height: 40 + 20 = 60.
    EXPECT_NEAR(node->LocalPosition().y, 60, 0.5);
    node->SetActive(false);
    // This start is not the origin, so disabling the node does put it back.
    EXPECT_EQ(node->LocalPosition(), (Vec2{30, 40}));
}

TEST_F(SmallAnimationsTest, AFadeFromNothingStillWaitsItsTimeBeforeHiding) {
    const Ref<Node> node =
        Make(R"(<CanvasGroup alpha="0"/><FadeOutAndDisable canvasGroup="#" delay="1" duration="2"/>)");
    node->Get<FadeOutAndDisable>()->StartSequence();
    // Delay 1 and duration 2 end at 3, so the node is still shown at 2.9 and hidden by 3.1, though
    // its alpha was 0 throughout.
    RunFor(2.9);
    EXPECT_TRUE(node->IsActive());
    RunFor(0.2);
    EXPECT_FALSE(node->IsActive());
    EXPECT_EQ(node->Get<CanvasGroup>()->Alpha(), 0);
}

TEST_F(SmallAnimationsTest, AStoppedFadeLeavesTheObjectShown) {
    const Ref<Node> node = Make(R"(<CanvasGroup/><FadeOutAndDisable canvasGroup="#" duration="1"/>)");
    node->Get<FadeOutAndDisable>()->StartSequence();
    RunFor(0.5);
    node->Get<FadeOutAndDisable>()->StopSequence();
    RunFor(1);
    EXPECT_TRUE(node->IsActive());
    // Stopped halfway through, the alpha must also stay where it was and not run on to 0.
    EXPECT_GT(node->Get<CanvasGroup>()->Alpha(), 0.2);
}

} // namespace
} // namespace game
