#include "engine/math/Collider.h"
#include "engine/math/Spline.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "it is " << arg.x << ", " << arg.y;
    return glm::distance(arg, Vec2(x, y)) < 0.02f;
}

class ShapesTest : public EngineTest {
protected:
    ShapesTest() {
        AddContent("scenes/Shapes.xml", R"(
            <Node name="All">
              <CompositeCollider/>
              <Node name="Post" rotation="90" scale="2"><BoxCollider size="4 1"/></Node>
              <Node name="Beam"><CapsuleCollider size="10 2"/></Node>
              <Node name="Hook" pos="10 0" active="false"><PolygonCollider points="0,0 4,0 4,4 3,4 3,1 0,1"/></Node>
              <Spline points="0,0 1,0 10,0"/>
            </Node>)");
        scene = stage->Load("Shapes");
    }

    Ref<Collider> Shape(const char* name) const { return scene->FindNode(name)->Get<Collider>(); }

    Ref<Scene> scene;
};

TEST_F(ShapesTest, CollidersFollowTheirNodesAndTheirOutlines) {
    EXPECT_THAT(Shape("Post")->Bounds().max, IsNear(1, 4));
    EXPECT_THAT(Shape("Post")->ClosestPoint({5, 3}), IsNear(1, 3));
    EXPECT_TRUE(Shape("Beam")->Contains({4.9f, 0}));
    EXPECT_FALSE(Shape("Beam")->Contains({4.9f, 0.9f}));
    EXPECT_TRUE(Shape("Hook")->Contains({13.5f, 3}));
    EXPECT_FALSE(Shape("Hook")->Contains({11, 3}));
    // They cross, and neither holds a corner of the other.
    EXPECT_TRUE(Shape("Post")->Overlapping() == std::vector{Shape("Beam")});

    // Asked again after a node above it has moved, or the shape has changed, a collider answers for that.
    scene->FindNode("All")->SetLocalPosition({0, 5});
    EXPECT_FALSE(Shape("Beam")->Contains({4.9f, 0}));
    EXPECT_TRUE(Shape("Beam")->Contains({4.9f, 5}));
    Shape("Beam").As<CapsuleCollider>()->SetSize({20, 2});
    EXPECT_TRUE(Shape("Beam")->Contains({9.9f, 5}));
    *Shape("Beam")->FieldAddress<Vec2>("offset") = {0, 10};
    Shape("Beam")->OnFieldsChanged();
    EXPECT_THAT(Shape("Beam")->Bounds().min, IsNear(-10, 14));
}

TEST_F(ShapesTest, ACompositeTakesInAColliderAsSoonAsItIsActive) {
    const auto all = scene->Find<CompositeCollider>();
    EXPECT_THAT(all->ClosestPoint({12, 0}), IsNear(5, 0));
    EXPECT_THAT(all->Nearest({12, 0}), IsNear(5, 0));
    EXPECT_THAT(all->Nearest({1, 0}), IsNear(1, 0));
    scene->FindNode("Hook")->SetActive(true);
    EXPECT_TRUE(all->Contains({12, 0}));
    EXPECT_THAT(all->Nearest({12, 0}), IsNear(12, 0));
    EXPECT_THAT(all->Bounds().max, IsNear(14, 4));
}

// A union of many shapes searches only those whose boxes lie near the point, and finds what a look at every
// one of them finds: the point itself where one holds it, and otherwise a point as near as the nearest edge.
TEST_F(ShapesTest, AUnionOfManyShapesFindsTheNearestPointAsALookAtEachWould) {
    std::string shapes;
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{Random::Range(-30.0f, 30.0f), Random::Range(-15.0f, 15.0f)};
        shapes +=
            i % 3 == 0
                ? fmt::format(R"(<Node pos="{} {}" rotation="{}"><BoxCollider size="{} {}"/></Node>)", at.x,
                              at.y, Random::Range(0.0f, 90.0f), Random::Range(0.5f, 6.0f),
                              Random::Range(0.5f, 3.0f))
                : fmt::format(R"(<Node pos="{} {}"><PolygonCollider points="0,0 {},0 {},{} 1,{}"/></Node>)",
                              at.x, at.y, Random::Range(1.0f, 8.0f), Random::Range(1.0f, 8.0f),
                              Random::Range(1.0f, 4.0f), Random::Range(2.0f, 5.0f));
    }
    AddContent("scenes/Many.xml", "<Node name=\"Many\"><CompositeCollider/>" + shapes + "</Node>");
    const Ref<Scene> many = stage->Load("Many");
    const auto all = many->Find<CompositeCollider>();
    const std::vector<Ref<Collider>> members = many->FindNode("Many")->GetAllInChildren<Collider>();
    ASSERT_EQ(members.size(), 40u);
    int held = 0;
    for (float x = -45; x <= 45; x += 0.7f)
        for (float y = -30; y <= 30; y += 0.7f) {
            const Vec2 point{x, y};
            const bool inside =
                std::ranges::any_of(members, [&](const auto& one) { return one->Contains(point); });
            float nearest = std::numeric_limits<float>::max();
            for (const Ref<Collider>& one : members)
                nearest = std::min(nearest, glm::distance(one->ClosestPoint(point), point));
            const Vec2 found = all->Nearest(point);
            held += inside;
            if (inside)
                ASSERT_EQ(found, point) << x << "," << y;
            else
                ASSERT_FLOAT_EQ(glm::distance(found, point), nearest) << x << "," << y;
        }
    EXPECT_GT(held, 100);

    // The grid over their boxes stays from frame to frame while they stand still, and is laid again once one
    // has moved: a point among the others where the first box now stands is inside the union.
    const Node& first = members.front()->GetNode();
    std::optional<Vec2> clear;
    for (float x = -25; x <= 25 && !clear; x += 1)
        for (float y = -12; y <= 12 && !clear; y += 1)
            if (glm::distance(Vec2(x, y), first.Position()) > 12 &&
                std::ranges::none_of(members, [&](const auto& one) { return one->Contains({x, y}); }))
                clear = Vec2(x, y);
    ASSERT_TRUE(clear);
    Step();
    EXPECT_NE(all->Nearest(*clear), *clear);
    members.front()->GetNode().SetPosition(*clear);
    Step();
    EXPECT_EQ(all->Nearest(*clear), *clear);
}

TEST_F(ShapesTest, ASplineIsWalkedByLengthHoweverItsPointsAreSpaced) {
    const auto spline = scene->Find<Spline>();
    const float start = spline->Walk(1, -4);
    EXPECT_THAT(spline->PointAt(start), IsNear(6, 0));
    EXPECT_THAT(spline->PointAt(spline->Walk(start, 100)), IsNear(10, 0));
}

} // namespace
