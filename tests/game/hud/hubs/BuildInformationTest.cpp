/*
 * Checks the anchors worked out from a safe area, first as plain arithmetic and then through a
 * fitter on a node that changes only the horizontal ones.
 */
#include "game/hud/hubs/BuildInformation.h"

#include "engine/scene/Factory.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

TEST(SafeAreaTest, TheAnchorsAreTheSafeAreasShareOfTheScreen) {
    // The bottom is 90 / 2400 = 0.0375 and the top 2310 / 2400 = 0.9625; the width is used in
    // full.
    const Rect anchors = SafeAreaAnchors({{0, 90}, {1080, 2310}}, {1080, 2400});
    EXPECT_FLOAT_EQ(anchors.min.x, 0);
    EXPECT_FLOAT_EQ(anchors.min.y, 0.0375f);
    EXPECT_FLOAT_EQ(anchors.max.x, 1);
    EXPECT_FLOAT_EQ(anchors.max.y, 0.9625f);
    // A screen not yet sized leaves the rectangle filling its parent.
    const Rect empty = SafeAreaAnchors({{0, 0}, {0, 0}}, {0, 0});
    // A share of a zero size would be a division by zero, so the full range is given instead.
    EXPECT_EQ(empty.min, Vec2(0, 0));
    EXPECT_EQ(empty.max, Vec2(1, 1));
}

class BuildInformationTest : public EngineTest {};

TEST_F(BuildInformationTest, TheSideFitterKeepsTheTopAndBottom) {
    AddContent("templates/Fit.xml", R"(<Node><SafeAreaFitterHorizontal/></Node>)");
    const Ref<Node> made = Instantiate("Fit", Root().CreateNode("Canvas"));
    made->SetAnchors({0.2f, 0.1f}, {0.3f, 0.4f});
    // The fitter acts in a step, replacing x 0.2 and 0.3 but leaving y.
    Step();
    EXPECT_EQ(made->AnchorMin(), Vec2(0, 0.1f));
    EXPECT_EQ(made->AnchorMax(), Vec2(1, 0.4f));
}

} // namespace
