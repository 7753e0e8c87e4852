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

TEST_F(ShapesTest, ASplineIsWalkedByLengthHoweverItsPointsAreSpaced) {
    const auto spline = scene->Find<Spline>();
    const float start = spline->Walk(1, -4);
    EXPECT_THAT(spline->PointAt(start), IsNear(6, 0));
    EXPECT_THAT(spline->PointAt(spline->Walk(start, 100)), IsNear(10, 0));
}

} // namespace
