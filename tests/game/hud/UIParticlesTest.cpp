/*
 * Builds a burst or a spiral from the same template and checks that it removes its own node in
 * time. A Ref turns false once its node is destroyed, so the tests watch the node only through
 * that.
 */
#include "game/hud/UIParticles.h"

#include "engine/scene/Factory.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UIParticlesTest : public EngineTest {
protected:
    Ref<Node> Make(const char* component) {
        // The component's name is filled in. Sparkle A has its image one node deeper than B, so
        // both layouts are covered.
        AddContent("templates/Sparkles.xml", fmt::format(R"(<Node><{} sparkles="#A #B"/>
                     <Node name="A"><Node><Image/></Node></Node><Node name="B"><Image/></Node></Node>)",
                                                         component));
        return Instantiate("Sparkles", Root().CreateNode("Screen"));
    }
};

TEST_F(UIParticlesTest, ABurstWithoutAFlashGoesOnceItsSlowestWiggleIsDone) {
    const Ref<Node> burst = Make("UIParticle");
    RunFor(0.7);
    EXPECT_TRUE(burst);
    RunFor(1.0);
    EXPECT_FALSE(burst);
}

TEST_F(UIParticlesTest, ASpiralEndsOnItsCentreUnseenAfterThreeSeconds) {
    const Ref<Node> spiral = Make("UISpiralParticle");
    RunFor(2.9);
    ASSERT_TRUE(spiral);
    RunFor(0.2);
    EXPECT_FALSE(spiral);
}

} // namespace
