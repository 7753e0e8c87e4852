/*
 * Exercises the helpers that work on the scene graph: child searches, sorting, rectangle
 * placement, canvas mapping, bitmap scaling, bridges from animation events, room markers and a
 * scope timer. A test builds its nodes under Root() or loads a scene from text given to
 * AddContent, calls the helper, and compares names, positions or pixels. Where a result depends on
 * a frame having passed, Step() comes first.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "extensions/diagnostics/PerfTimer.h"
#include "extensions/scene/AnimationBridges.h"
#include "extensions/scene/CanvasExtensions.h"
#include "extensions/scene/GameObjectExtension.h"
#include "extensions/scene/RectTransformExtensions.h"
#include "extensions/scene/RoomInfoConvertor.h"
#include "extensions/scene/TextureExtensions.h"
#include "support/EngineTest.h"

namespace extensions {
namespace {

using SceneHelpers = EngineTest;

struct Card final : Component {
    explicit Card(int order = 0) : order(order) {}
    int SortOrder() const { return order; }

    int order;
};

// Joining the names in child order lets one string comparison check both which children exist and
// how they are ordered.
std::string ChildNames(const Node& node) {
    return ToString(
        node.Children() | std::views::transform([](const Ref<Node>& child) { return child->Name(); }), " ");
}

TEST_F(SceneHelpers, SearchesGoOnlyAsDeepAsAsked) {
    const Ref<Node> root = Root().CreateNode("Root");
    const Ref<Node> deep = root->CreateChild("A")->CreateChild("B");
    const Ref<Node> shallow = root->CreateChild("B");
    const Ref<Card> card = GetOrAddComponent<Card>(*deep);

    // Two nodes are called B. Without the depth flag the direct child is found, although the one
    // under A was created earlier. With true, and a Card asked for, the search goes down to A's
    // child, the only B that has a Card.
    EXPECT_EQ(SearchForNamedChild(*root, "B"), shallow);
    EXPECT_EQ(SearchForNamedChild<Card>(*root, "B", true), card);
    EXPECT_EQ(GetOrAddComponent<Card>(*card), card);
    // The only Card lies three levels below Root(), at Root/A/B, which this search does not reach.
    EXPECT_FALSE(FindObjectOfTypeInRoot<Card>(Root()));

    DestroyAllChildren(*root);
    Step();
    // The reference outlives the node, which went with the children, so the helper has to accept a
    // component that has been destroyed.
    EXPECT_NO_THROW(SetActiveIfNotNull(card, true));
}

TEST_F(SceneHelpers, SortingKeepsEqualsInOrder) {
    const Ref<Node> root = Root().CreateNode("Root");
    root->CreateChild("other");
    // Nodes a and b share order 1 and keep the order in which they are listed, and c follows with
    // 3. The child "other" was created first but is not in the list, so the sorted nodes end up in
    // front of it.
    GameObjectSorter<Card>::Sort({root->CreateChild("c")->Add<Card>(3), root->CreateChild("a")->Add<Card>(1),
                                  root->CreateChild("b")->Add<Card>(1)});
    EXPECT_EQ(ChildNames(*root), "a b c other");
}

TEST_F(SceneHelpers, TypeTreeLeavesOutTheRoot) {
    // The inheritance chain is told by the Base alias in each derived type. A declares none, which
    // makes it the root that the result leaves out.
    struct A {};
    struct B : A {
        using Base [[maybe_unused]] = A;
    };
    struct C : B {
        using Base [[maybe_unused]] = B;
    };
    EXPECT_EQ(GetTypeTree<C>(), (std::vector<std::type_index>{typeid(C), typeid(B)}));
}

TEST_F(SceneHelpers, StretchesAndPlacesRectangles) {
    const Ref<Node> panel = Root().CreateNode("Panel");
    panel->SetSize({200, 100});
    // The panel spans -100 to 100 across and -50 to 50 upwards. The sides move in by 10 to -90 and
    // 90, the upper edge lies 5 below the panel's at 45, and a height of 20 puts the lower edge at
    // 25.
    Node& top = ExpandRectTop(*FindOrBuildPanel(*panel, "Top"), 10, 5, -10, 20);
    Node& bottom = ExpandRectBottom(*FindOrBuildPanel(*panel, "Bottom"), 0, 30, 0);
    EXPECT_EQ(top.WorldRect(), (Rect{{-90, 25}, {90, 45}}));
    EXPECT_EQ(bottom.WorldRect(), (Rect{{-100, -50}, {100, -20}}));

    // The helper restates the place of top in the terms by which bottom is anchored, so setting
    // the result brings the two to the same Position().
    bottom.SetAnchoredPosition(TransformAnchoredPositionOnSameCanvas(bottom, top));
    EXPECT_EQ(bottom.Position(), top.Position());
}

TEST_F(SceneHelpers, MapsTheWorldOntoACanvas) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Canvas> canvas = Root().CreateNode("Canvas")->Add<Canvas>();
    Step();
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition({-1000, Camera::DEFAULT_SIZE / 2});
    // The fish is left of the visible area. Passing true holds it at the canvas edge, x = -960,
    // while WorldPointToCanvasPoint below lets it lie beyond.
    EXPECT_LT(glm::distance(GetPositionOnCanvas(*fish, canvas->GetNode(), true), Vec2(-960, 270)), 0.01f);
    EXPECT_LT(WorldPointToCanvasPoint(*canvas, fish->Position()).x, -960);

    const Ref<Node> icon = canvas->GetNode().CreateChild("Bar")->CreateChild("Icon");
    icon->Parent()->SetLocalScale(2);
    EXPECT_EQ(CanvaslessLossyScale(*icon), Vec2(2, 2));
}

TEST_F(SceneHelpers, ScalesAnAreaCountedFromTheBottom) {
    constexpr Pixel RED{255, 0, 0, 255};
    Bitmap picture({2, 2}, {0, 0, 255, 255});
    picture.At(0, 1) = RED;
    // Bitmap rows count from the top but the area counts from the bottom, so the unit area at (0,
    // 0) is the red pixel At(0, 1). The area holds nothing else, so even bilinear filtering must
    // not mix in a neighbour.
    for (FilterMode mode : {FilterMode::Point, FilterMode::Bilinear})
        EXPECT_EQ(CopyAndScaleArea(picture, 3, 3, {{0, 0}, {1, 1}}, mode).At(2, 0), RED);
    // Each pixel becomes a block of 2 by 2, so red covers columns 0 to 1 of rows 2 to 3: (1, 2) is
    // just inside and (2, 2) just outside.
    Scale(picture, 4, 4, FilterMode::Point);
    EXPECT_EQ(picture.At(1, 2), RED);
    EXPECT_NE(picture.At(2, 2), RED);
}

TEST_F(SceneHelpers, ClipEventsReachTheBridges) {
    AddContent("art/test/Sparks/Dot.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    AddContent("scenes/Burst.xml", R"(<Scene><Node name="Burst"><ClipPlayer clips=""/>
        <ParticleSystem sprite="Sparks/Dot"/>
        <AnimationParticleBridge particleSystems="#"/><AnimationEventBridge/></Node></Scene>)");
    const Ref<Scene> scene = stage->Load("Burst");
    const auto& clipEvent = scene->Find<ClipPlayer>()->OnEvent;
    int fired = 0;
    const Subscription listening =
        scene->Find<AnimationEventBridge>()->FiredEvent.Subscribe([&] { ++fired; });

    // The number in the event text picks one of the bridge's particle systems. There is one, so 0
    // works and 1 is out of range. Stopping first gives the PlaySystem check a meaning whatever
    // state the system was loaded in.
    clipEvent.Raise("StopSystem 0");
    EXPECT_FALSE(scene->Find<ParticleSystem>()->IsPlaying());
    clipEvent.Raise("PlaySystem 0");
    EXPECT_TRUE(scene->Find<ParticleSystem>()->IsPlaying());
    EXPECT_THROW(clipEvent.Raise("PlaySystem 1"), std::out_of_range);
    clipEvent.Raise("FireEvent");
    EXPECT_EQ(fired, 1);
}

TEST_F(SceneHelpers, RoomMarkersAreNumberedOnFromTheOutline) {
    AddContent("rooms/Map.json",
               R"({"roomList":[{"id":3,"bounds":[{"x":0,"y":0}],"gridPoints":[{"x":1,"y":1}],
        "centerPoint":{"x":100,"y":200},"unknown":1}]})");
    AddContent("scenes/Map.xml", R"(<Scene><Node name="Map" scale="2">
        <RoomInfoConvertor jsonFile="Map" includeBounds="true" includeGrid="true" includeCenter="true"/></Node></Scene>)");
    const Ref<RoomInfoConvertor> convertor = stage->Load("Map")->Find<RoomInfoConvertor>();
    convertor->CreateChildrenFromJson();
    // Bounds and grid points share one running number: the single bound takes 0, so the grid point
    // gets 1. The centre has no number, and the unknown field in the JSON is passed over.
    EXPECT_EQ(ChildNames(convertor->GetNode()), "Room3Bound0 Room3Grid1 Room3Center");
    EXPECT_EQ(convertor->GetNode().Find("Room3Center")->Position(), Vec2(4, -56));
}

TEST_F(SceneHelpers, ATimerReportsAtTheEndOfItsScope) {
    std::string report;
    // The sink is static and the lambda refers to the local report, so it is set back to nullptr
    // before the test ends.
    PerfTimer::logDiagnostic = [&](const std::string& text) { report = text; };
    {
        // The timer reports from its destructor, so the text is still empty here and arrives at
        // the closing brace.
        const PerfTimer timer("Load");
        EXPECT_EQ(report, "");
    }
    PerfTimer::logDiagnostic = nullptr;
    EXPECT_THAT(report, testing::MatchesRegex("Load : [0-9]+:[0-9][0-9]"));
}

} // namespace
} // namespace extensions
