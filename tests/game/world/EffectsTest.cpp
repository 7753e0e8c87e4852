/*
 * Checks two small effects of the world: the sideways bow of a flying widget's path, computed
 * without a scene, and an object that shows its next look at each tap.
 */
#include "engine/scene/Factory.h"
#include "game/world/effects/FlyingWidgetWorldspace.h"
#include "game/world/effects/SimpleEffects.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class EffectsTest : public EngineTest {};

TEST_F(EffectsTest, AFlightBowsCounterClockwiseOfItsWay) {
    struct Case {
        Vec2 target;
        Vec2 bow;
    };
    // From the raised point at the origin, with a bow of a quarter of the way.
    for (const Case& test :
         {Case{{0, 4}, {-1, 0}}, Case{{0, -4}, {-1, 0}}, Case{{4, 0}, {0, -1}}, Case{{-4, 0}, {0, 1}}}) {
        // Each target lies 4 away, so a factor of 0.25 gives a bow of length 1, at right angles to
        // the way.
        const Vec2 bow = FlyingWidgetWorldspace::CurveFor({0, 0}, test.target, 0.25f);
        EXPECT_NEAR(bow.x, test.bow.x, 1e-5) << test.target.x << "," << test.target.y;
        EXPECT_NEAR(bow.y, test.bow.y, 1e-5) << test.target.x << "," << test.target.y;
    }
}

TEST_F(EffectsTest, ASwitchableObjectCyclesThroughItsLooks) {
    AddContent("templates/Switch.xml", R"(<Node><SimpleSwitchableObject states="#A #B #C"/>
        <Node name="A"/><Node name="B"/><Node name="C"/></Node>)");
    const Ref<Node> made = Instantiate("Switch", Root().CreateNode("Pond"));
    const Ref<SimpleSwitchableObject> switchable = made->Get<SimpleSwitchableObject>();
    std::vector<int> seen;
    for (int tap = 0; tap < 3; ++tap) {
        switchable->OnTap(std::make_shared<PointerEvent>());
        seen.push_back(switchable->CurrentStateIndex());
    }
    // It starts at index 0, so three taps over three looks give 1, 2 and then 0 again. SetState
    // does not wrap like a tap: index 3 is out of range and throws.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(made->Find("A")->IsActive());
    EXPECT_FALSE(made->Find("C")->IsActive());
    EXPECT_THROW(switchable->SetState(3), std::out_of_range);
}

} // namespace
