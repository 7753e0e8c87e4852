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

// A long outline, as a room's, answers from cells of its box once it has been asked about a few times, and
// only near its edges from the edges themselves: the same answers, to the bit, as a look at every edge, and
// again after each way in which the outline can change.
TEST_F(ShapesTest, ALongOutlineAnswersAsALookAtEveryEdgeWouldThoughItChanges) {
    // A wavy floor and ceiling, and a notch in the side, as the rooms of a pond have.
    std::vector<Vec2> points;
    for (int i = 0; i <= 60; ++i)
        points.emplace_back(-12 + 0.4f * static_cast<float>(i),
                            -7 + 0.3f * std::sin(0.9f * static_cast<float>(i)));
    for (int i = 0; i <= 20; ++i)
        points.emplace_back(12.0f - (i > 8 && i < 12 ? 2.5f : 0.0f), -6.5f + 0.65f * static_cast<float>(i));
    for (int i = 60; i >= 0; --i)
        points.emplace_back(-12 + 0.4f * static_cast<float>(i),
                            7 + 0.2f * std::cos(1.3f * static_cast<float>(i)));
    std::string listed;
    for (const Vec2 point : points)
        listed += fmt::format("{},{} ", point.x, point.y);
    AddContent("scenes/Room.xml", R"(<Node name="Cave" pos="40 -11"><Node name="Room" pos="30.5 -11">)"
                                  R"(<PolygonCollider points=")" +
                                      listed + R"("/></Node></Node>)");
    const Ref<Scene> room = stage->Load("Room");
    const Ref<PolygonCollider> shape = room->Find<PolygonCollider>();
    const Ref<Node> node = room->FindNode("Room");

    // Each edge looked at in turn, in the world, as a collider of few corners is.
    const auto check = [&](const std::string& after) {
        std::vector<Vec2> outline;
        for (const Vec2 corner : shape->Points())
            outline.push_back(node->ToWorld().Point(corner + shape->Offset()));
        const auto plain = [&](Vec2 point) {
            bool inside = false;
            float nearest = std::numeric_limits<float>::max();
            for (size_t i = 0; i < outline.size(); ++i) {
                const Vec2 a = outline[i];
                const Vec2 b = outline[(i + 1) % outline.size()];
                inside ^= (a.y > point.y) != (b.y > point.y) &&
                          point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
                const Vec2 on =
                    Lerp(a, b, std::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f));
                nearest = std::min(nearest, glm::distance(on, point));
            }
            return std::pair{inside, nearest};
        };
        // A point outside, asked last before each change and first after it: the answer of the outline
        // before must not be the answer after.
        const Vec2 probe{75, -60};
        ASSERT_FALSE(plain(probe).first) << after;
        ASSERT_NEAR(glm::distance(shape->ClosestPoint(probe), probe), plain(probe).second, 1e-4f) << after;
        const Rect box = shape->Bounds();
        std::vector<Vec2> asked;
        for (float x = box.min.x - 1; x <= box.max.x + 1; x += 0.37f)
            for (float y = box.min.y - 1; y <= box.max.y + 1; y += 0.29f)
                asked.emplace_back(x, y);
        // Along each edge, on it and a little to either side.
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i];
            const Vec2 b = outline[(i + 1) % outline.size()];
            const Vec2 across = glm::normalize(Vec2(a.y - b.y, b.x - a.x));
            for (const float off : {-0.3f, -0.02f, -1e-3f, 0.0f, 1e-3f, 0.02f, 0.3f})
                asked.push_back((a + b) / 2.0f + off * across);
        }
        int inside = 0;
        for (const Vec2 point : asked) {
            const auto [encloses, nearest] = plain(point);
            const bool contains = box.Expanded(Vec2(1e-5f)).Contains(point) && (encloses || nearest <= 1e-5f);
            ASSERT_EQ(shape->Contains(point), contains) << after << " at " << point.x << "," << point.y;
            const Vec2 closest = shape->ClosestPoint(point);
            if (encloses)
                ASSERT_EQ(closest, point) << after << " at " << point.x << "," << point.y;
            else
                ASSERT_NEAR(glm::distance(closest, point), nearest, 1e-4f)
                    << after << " at " << point.x << "," << point.y;
            inside += contains;
        }
        EXPECT_GT(inside, 1000) << after;
        ASSERT_NEAR(glm::distance(shape->ClosestPoint(probe), probe), plain(probe).second, 1e-4f) << after;
    };
    check("first");
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a move of its node", [&] { node->SetLocalPosition({31.25f, -10.5f}); }},
        {"a move of the node above", [&] { room->FindNode("Cave")->SetLocalPosition({-3, 2}); }},
        {"a turn and a scale",
         [&] {
             node->SetLocalRotation(20);
             node->SetLocalScale({1.5f, 0.75f});
         }},
        {"a new offset", [&] { shape->SetOffset({0.4f, -0.2f}); }},
        {"new points",
         [&] {
             std::vector<Vec2> moved = shape->Points();
             for (Vec2& point : moved)
                 point = {point.x * 0.8f, point.y + 0.25f * std::abs(point.x)};
             shape->SetPoints(moved);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        check(name);
    }
}

// A point beside the rock is asked whether a long outline holds it and then for its nearest point, and the
// outline keeps what it found for that point: only until the outline changes.
TEST_F(ShapesTest, ALongOutlineForgetsWhatItFoundOfAPointOnceItChanges) {
    std::string listed;
    for (int i = 0; i <= 40; ++i)
        listed += fmt::format("{},{} ", -10 + 0.5f * static_cast<float>(i),
                              -5 + 0.2f * std::sin(static_cast<float>(i)));
    listed += "10,5 -10,5";
    AddContent("scenes/Ledge.xml",
               R"(<Node name="Ledge"><PolygonCollider points=")" + listed + R"("/></Node>)");
    const Ref<PolygonCollider> shape = stage->Load("Ledge")->Find<PolygonCollider>();
    // Just above the floor, in the middle.
    const Vec2 point{0, -5 + 0.2f * std::sin(20.0f) + 0.05f};
    for (const float rise : {0.0f, 0.1f, 0.0f}) {
        shape->SetOffset({0, rise});
        const bool above = rise == 0;
        EXPECT_EQ(shape->Contains(point), above) << rise;
        EXPECT_EQ(shape->ClosestPoint(point) == point, above) << rise;
        EXPECT_EQ(shape->Contains(point), above) << rise;
    }
}

// A union asked about many points, as the water of a pond's rooms, answers for a point that a member wholly
// holds from cells over their boxes, laid once its members stand still: the same answers, to the bit, as a
// look at each member, and none from a member that has moved, changed or gone since, even within the frame.
TEST_F(ShapesTest, AUnionOfRoomsAnswersFromItsCellsOnlyForMembersAsTheyStand) {
    // Three rooms with wavy floors and ceilings and a notch in a side, the middle one overlapping the others.
    const auto room = [](float width, float height) {
        std::string listed;
        const auto add = [&](float x, float y) { listed += fmt::format("{},{} ", x, y); };
        for (int i = 0; i <= 40; ++i)
            add(-width / 2 + width * static_cast<float>(i) / 40,
                -height / 2 + 0.3f * std::sin(0.9f * static_cast<float>(i)));
        for (int i = 1; i < 20; ++i)
            add(width / 2 - (i > 8 && i < 12 ? 2.0f : 0.0f),
                -height / 2 + height * static_cast<float>(i) / 20);
        for (int i = 40; i >= 0; --i)
            add(-width / 2 + width * static_cast<float>(i) / 40,
                height / 2 + 0.2f * std::cos(1.3f * static_cast<float>(i)));
        return listed;
    };
    std::string rooms;
    for (const auto& [name, x] : {std::pair{"West", -18}, {"Middle", 0}, {"East", 18}})
        rooms += fmt::format(R"(<Node name="{}" pos="{} -11"><PolygonCollider points="{}"/></Node>)", name, x,
                             room(20, 14));
    AddContent("scenes/Rooms.xml",
               R"(<Node name="Rooms" pos="30 -40"><CompositeCollider/>)" + rooms + "</Node>");
    const Ref<Scene> scene = stage->Load("Rooms");
    const auto water = scene->Find<CompositeCollider>();
    const std::vector<Ref<Collider>> members = scene->FindNode("Rooms")->GetAllInChildren<Collider>();
    ASSERT_EQ(members.size(), 3u);

    // Each member looked at, as a union of few shapes is.
    const auto plain = [&](Vec2 point) {
        std::optional<Vec2> closest;
        for (const Ref<Collider>& member : members) {
            if (!member->IsActiveAndEnabled())
                continue;
            if (member->Contains(point))
                return point;
            const Vec2 candidate = member->ClosestPoint(point);
            if (!closest || glm::distance(candidate, point) < glm::distance(*closest, point))
                closest = candidate;
        }
        return closest.value_or(point);
    };
    const auto check = [&](const std::string& after) {
        const Rect box = water->Bounds();
        int held = 0;
        for (float x = box.min.x - 1; x <= box.max.x + 1; x += 0.37f)
            for (float y = box.min.y - 1; y <= box.max.y + 1; y += 0.29f) {
                const Vec2 point{x, y};
                const Vec2 expected = plain(point);
                const Vec2 found = water->Nearest(point);
                if (expected == point)
                    ASSERT_EQ(found, point) << after << " at " << x << "," << y;
                else
                    ASSERT_FLOAT_EQ(glm::distance(found, point), glm::distance(expected, point))
                        << after << " at " << x << "," << y;
                held += expected == point;
            }
        EXPECT_GT(held, 1000) << after;
    };
    check("first");
    Step();
    check("a frame later");

    // A point deep in the west room, and asked about again at once after each change, in the same frame.
    const Ref<Node> west = scene->FindNode("West");
    const Vec2 deep = west->Position() + Vec2(-6, 0);
    ASSERT_EQ(water->Nearest(deep), deep);
    const Rect westBox = members.front()->Bounds();
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a move of a room", [&] { west->SetLocalPosition({-40, -11}); }},
        {"a move back", [&] { west->SetLocalPosition({-18, -11}); }},
        {"a room closed", [&] { west->SetActive(false); }},
        {"a room opened", [&] { west->SetActive(true); }},
        {"new points in the same box",
         [&] {
             // The west room's left half becomes rock, between its floor and its ceiling.
             std::vector<Vec2> points = members.front().As<PolygonCollider>()->Points();
             points.insert(points.end(), {{-10, 6.6f}, {-1, 6.6f}, {-1, -6.6f}, {-10, -6.6f}});
             members.front().As<PolygonCollider>()->SetPoints(points);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // The boxes of the members are taken once a frame, but what the cells say of a member holds only
        // while it stands as it did.
        if (plain(deep) != deep)
            ASSERT_NE(water->Nearest(deep), deep) << name;
        Step();
        check(name);
    }
    // The last change left the deep point in the rock, in a box that stayed the same.
    EXPECT_TRUE(members.front()->Bounds() == westBox);
    EXPECT_NE(water->Nearest(deep), deep);
}

TEST_F(ShapesTest, ASplineIsWalkedByLengthHoweverItsPointsAreSpaced) {
    const auto spline = scene->Find<Spline>();
    const float start = spline->Walk(1, -4);
    EXPECT_THAT(spline->PointAt(start), IsNear(6, 0));
    EXPECT_THAT(spline->PointAt(spline->Walk(start, 100)), IsNear(10, 0));
}

} // namespace
