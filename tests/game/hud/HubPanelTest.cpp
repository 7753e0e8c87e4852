#include "game/hud/hubs/HubPanel.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/PointerTrigger.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shop/TapAgainToConfirmPopup.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/PondCamera.h"
#include "support/UiTest.h"

using namespace game;

namespace {

class Stone final : public Component, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
    std::optional<Rect> PressedApartArea() const override { return apart; }
    std::optional<Rect> apart;
};

/// A thing whose panels follow a point of it apart from its middle, as an egg's follow an anchor above it.
class AnchoredStone final : public Component, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return anchor; }
    Ref<Node> anchor;
};

class StoneTip final : public BackButtonPanel {
public:
    static void Describe(Fields<StoneTip>& fields) { fields.Include<BackButtonPanel>(); }

    bool TryBindEntity(const Ref<IHudTarget>& target) override {
        FollowEntity(target);
        return true;
    }
};

class StoneHub final : public BaseHudView {
public:
    static void Describe(Fields<StoneHub>& fields) { fields.Include<BaseHudView>(); }
};

const RegisterComponent<StoneTip> TIP("StoneTip");
const RegisterComponent<StoneHub> HUB("StoneHub");

class HubPanelTest : public WithPondCamera<UiTest> {
protected:
    /// Shows `hub` with a stone in the middle of the screen that its tip follows: where the tip's card stands
    /// with nothing else in its way.
    Rect TipAloneInTheMiddle(const Camera& camera, const char* hub) {
        Show(hub);
        const Ref<Node> stone = Root().CreateNode("Stone");
        stone->SetPosition(camera.ScreenToWorldPoint(Screen::Size() / 2.0f));
        Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
        Step(3);
        return NodeNamed("TipCard")->WorldRect();
    }
};

/// A hub whose tip has a card standing above the thing it follows, kept off the top of the screen.
constexpr const char* ONE_CARD_HUB = R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0"><StoneTip card="#TipCard" screenMargin="24 24 24 130"/>
                <Node name="TipCard" size="620 200" pos="0 250"/></Node>
            </Node>)";

/// A hub whose tip floats above the thing it follows, kept on the screen.
constexpr const char* FLOATING_TIP_HUB = R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0"><StoneTip card="#TipCard" screenMargin="24 24 24 24"/>
                <Node name="TipCard" size="320 80" pos="0 150"><KeepClear floats="true"/></Node></Node>
            </Node>)";

/// A hub with one panel that it opens over a thing, a card standing above the thing and kept on the screen,
/// followed by whatever else the scene needs.
std::string OpenPanelScene(std::string_view cardSize, std::string_view cardPos, std::string_view rest) {
    return fmt::format(R"(<Node name="Hub" anchor="fill"><StoneHub panels="#Tip" blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0" active="false"><StoneTip card="#TipCard" screenMargin="24 24 24 24"/>
                <Node name="TipCard" from="Panel" size="{}" pos="{}"/></Node>
            </Node>{})",
                       cardSize, cardPos, rest);
}

/// A stone of the pond the size of a unit, which a panel can follow.
Ref<Node> MakeStone(engine::Scene& root) {
    const Ref<Node> stone = root.CreateNode("Stone");
    stone->Add<BoxCollider>()->SetSize({1, 1});
    return stone;
}

// Tips of things beyond the same edge of the view wait unseen, rather than pile up at that edge under each
// other; once the things come into sight near the edge, their tips stand wholly on the screen there, and
// make way for each other and for an open panel at that edge.
TEST_F(HubPanelTest, TipsOfThingsBeyondAnEdgeWaitUnseenAndStandApartOnceInSight) {
    Root().CreateNode("Camera")->Add<Camera>();
    std::string tips;
    for (const char* name : {"TipA", "TipB", "TipC"})
        tips +=
            fmt::format(R"(<Node name="{0}" size="0"><StoneTip card="#{0}Card" screenMargin="24 24 24 24"/>
                                 <Node name="{0}Card" size="320 80"><KeepClear floats="true"/></Node></Node>)",
                        name);
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>)" +
         tips + R"(</Node>
            <Node name="Open" from="Panel" size="600 200" anchor="left" pos="20 0"/>)");
    const char* names[] = {"TipA", "TipB", "TipC"};
    for (int index = 0; index < 3; ++index) {
        // Far to the left of the view, a little apart from each other.
        const Ref<Node> stone = Root().CreateNode(fmt::format("Stone{}", index));
        stone->SetPosition({-40, 0.2f * static_cast<float>(index)});
        Get<StoneTip>(names[index])->FollowEntity(stone->Add<Stone>());
    }
    Step(4);
    for (const char* name : names)
        EXPECT_TRUE(NodeNamed(fmt::format("{}Card", name))->Get<KeepClear>()->StandsAside()) << name;

    // Into sight, by the left edge of the screen.
    for (int index = 0; index < 3; ++index)
        NodeNamed(fmt::format("Stone{}", index))
            ->SetPosition(Camera::Main()->ScreenToWorldPoint({40, 360 + 10.0f * static_cast<float>(index)}));
    Step(4);
    const Rect screen = Screen::Bounds();
    const Rect open = NodeNamed("Open")->WorldRect();
    std::vector<Rect> cards;
    for (const char* name : names) {
        EXPECT_FALSE(NodeNamed(fmt::format("{}Card", name))->Get<KeepClear>()->StandsAside()) << name;
        const Rect card = NodeNamed(fmt::format("{}Card", name))->WorldRect();
        EXPECT_TRUE(screen.Contains(card.min) && screen.Contains(card.max)) << name;
        EXPECT_FALSE(card.Overlaps(open)) << name;
        for (const Rect& other : cards)
            EXPECT_FALSE(card.Overlaps(other)) << name;
        cards.push_back(card);
    }
}

// A card kept on the screen over a thing near its top would come down over the thing, as a lock's panel hid
// the lock that it asks for a key to be dragged onto: it stands clear of it instead.
TEST_F(HubPanelTest, ACardKeptOnTheScreenStandsOffTheThingThatItFollows) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(ONE_CARD_HUB);
    const Ref<Node> stone = Root().CreateNode("Stone");
    const Ref<SpriteRenderer> drawn = stone->Add<SpriteRenderer>();
    drawn->SetSprite(Sprites::Find("Kit/Disc"));
    Step();
    // Just below the top margin, where the card has no room above it.
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint({Screen::Size().x / 2, Screen::Size().y - 200}));
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    Step(3);

    const Rect thing = Camera::Main()->WorldToScreen().Bounds(drawn->Bounds());
    const Rect card = NodeNamed("TipCard")->WorldRect();
    ASSERT_FALSE(thing.IsEmpty());
    EXPECT_TRUE(card.Intersection(thing).IsEmpty()) << "the card may touch the thing, and no more";
    EXPECT_EQ(card.Intersection(Screen::Bounds()), card) << "it stays on the screen";
}

// A chest's glow swells and shrinks. A card kept clear of the drawing was pushed up as the glow swelled,
// until it no longer fitted under the top of the screen and leapt below the chest, a moment after the player
// had reached for its key. It keeps clear of where the thing is pressed instead, which holds still.
TEST_F(HubPanelTest, ACardHoldsItsPlaceWhileTheThingsDrawingPulses) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(ONE_CARD_HUB);
    const Ref<Node> stone = Root().CreateNode("Stone");
    stone->Add<BoxCollider>()->SetSize({1, 1});
    const Ref<Node> glow = stone->CreateChild("Glow");
    const Ref<SpriteRenderer> drawn = glow->Add<SpriteRenderer>();
    drawn->SetSprite(Sprites::Find("Kit/Disc"));
    Step();
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint({Screen::Size().x / 2, Screen::Size().y - 420}));
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    Step(3);
    const Rect first = NodeNamed("TipCard")->WorldRect();
    const Rect pressed = Camera::Main()->WorldToScreen().Bounds(stone->Get<BoxCollider>()->Bounds());
    EXPECT_TRUE(first.Intersection(pressed).IsEmpty()) << "the card may touch where the thing is pressed";
    for (const float scale : {1.2f, 1.5f, 2.0f, 1.5f, 1.0f}) {
        glow->SetLocalScale({scale, scale});
        Step(2);
        const Rect card = NodeNamed("TipCard")->WorldRect();
        EXPECT_NEAR(card.min.y, first.min.y, 0.5f) << "with the glow at " << scale;
        EXPECT_EQ(card.Intersection(Screen::Bounds()), card) << "with the glow at " << scale;
    }
}

/// A thing whose panels follow a point of it, in the middle of the screen, that stands apart from its middle,
/// as an egg's anchor stands just above its shell: the thing reaches from a little below the point to well
/// above where a card over the point rests.
Ref<AnchoredStone> MakeTallStone(engine::Scene& root, const Camera& camera) {
    const Vec2 middle = Screen::Size() / 2.0f;
    const Ref<Node> stone = MakeStone(root);
    const Vec2 low = camera.ScreenToWorldPoint(middle + Vec2{-60, -60});
    const Vec2 high = camera.ScreenToWorldPoint(middle + Vec2{60, 300});
    stone->Get<BoxCollider>()->SetSize(glm::abs(high - low));
    stone->SetPosition((low + high) / 2.0f);
    const Ref<AnchoredStone> target = stone->Add<AnchoredStone>();
    target->anchor = stone->CreateChild("Anchor");
    target->anchor->SetPosition(camera.ScreenToWorldPoint(middle));
    return target;
}

/// Whether the card leaves the thing uncovered, touching it at most, and stays on the screen.
void ExpectClearOfItsThing(const Rect& card, const AnchoredStone& stone, const Camera& camera) {
    const Rect thing = camera.WorldToScreen().Bounds(stone.GetNode().Get<BoxCollider>()->Bounds());
    EXPECT_TRUE(card.Intersection(thing).IsEmpty()) << "the card may touch its thing, and no more";
    EXPECT_EQ(card.Intersection(Screen::Bounds()), card) << "it stays on the screen";
}

// Where the view shows a thing large, as a window of 4:3 shows the eggs, a tip resting over the point that it
// follows lay over the top of the thing that it told of, and stayed there while nothing else pushed it; one
// that made way for another's tip could be pushed onto its thing too. It leaves its thing uncovered where
// there is room.
TEST_F(HubPanelTest, ATipLeavesItsOwnThingUncoveredWhereThereIsRoom) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    // The other tip comes first, and so is the older of the two.
    Show(R"(<Node name="Other" size="320 80" pos="0 2000"><KeepClear floats="true"/></Node>)" +
         std::string(FLOATING_TIP_HUB));
    const Ref<AnchoredStone> stone = MakeTallStone(Root(), *camera);
    Get<StoneTip>("Tip")->FollowEntity(stone);
    Step(3);
    const Rect alone = NodeNamed("TipCard")->WorldRect();
    {
        SCOPED_TRACE("alone");
        EXPECT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());
        ExpectClearOfItsThing(alone, *stone, *camera);
    }
    // Another tip, older than this one, where this one stands now.
    NodeNamed("Other")->SetPosition(alone.Centre());
    Step(3);
    {
        SCOPED_TRACE("making way for another's");
        const Rect card = NodeNamed("TipCard")->WorldRect();
        EXPECT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());
        EXPECT_FALSE(card.Overlaps(NodeNamed("Other")->WorldRect()));
        ExpectClearOfItsThing(card, *stone, *camera);
    }
}

// An open panel keeps clear of its thing, but it looked for the thing only below the point that it follows:
// one that follows an anchor above its thing, as an egg's panel does, lay over the egg wherever the top of
// the screen pushed it down.
TEST_F(HubPanelTest, AnOpenPanelFollowingAPointAboveItsThingLeavesTheThingUncovered) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("520 170", "0 250", ""));
    const Ref<AnchoredStone> stone = MakeTallStone(Root(), *camera);
    Get<StoneHub>("Hub")->ShowHUD(stone);
    Step(40);
    ExpectClearOfItsThing(NodeNamed("TipCard")->WorldRect(), *stone, *camera);
}

// A tip makes way for the arrow that a thing of the pond raises to be pressed, as an egg that is ready does,
// its own thing's as another's, rather than lie over it; with the arrow lowered it stands where it would.
TEST_F(HubPanelTest, ATipMakesWayForAnArrowThatAThingRaises) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(FLOATING_TIP_HUB);
    const Vec2 middle = Screen::Size() / 2.0f;
    const Ref<Node> stone = Root().CreateNode("Stone");
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(middle));
    const Ref<Node> arrow = stone->CreateChild("Pointer");
    arrow->SetPosition(Camera::Main()->ScreenToWorldPoint(middle + Vec2{0, 150}));
    const Ref<SpriteRenderer> drawn = arrow->Add<SpriteRenderer>();
    drawn->SetSprite(Sprites::Find("Kit/Disc"));
    arrow->Add<RaisedArrow>();
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    Step(3);

    const Rect raised = Camera::Main()->WorldToScreen().Bounds(drawn->Bounds());
    ASSERT_TRUE(raised.Overlaps(Rect::FromCentre(middle + Vec2{0, 150}, Vec2{320, 80})))
        << "in the tip's way";
    EXPECT_TRUE(NodeNamed("TipCard")->WorldRect().Intersection(raised).IsEmpty());
    EXPECT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());

    arrow->SetActive(false);
    Step(3);
    EXPECT_TRUE(NodeNamed("TipCard")->WorldRect().Overlaps(raised)) << "with the arrow lowered";
}

// The tutorial's hand shows the player what to press next, as the pot the fish has just eaten at: the fish's
// tip stood on the pot's rim under the hand. A tip leaves the hand and what it points at uncovered.
TEST_F(HubPanelTest, ATipLeavesTheTutorialsHandAndWhatItPointsAtUncovered) {
    Root().Bind<guidance::GuidanceTargetRegistry>();
    Root().Bind<guidance::GuidanceTargetController>(Template<guidance::GuidanceTargetView>{"GuidanceView"});
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    const Rect alone = TipAloneInTheMiddle(*camera, FLOATING_TIP_HUB);

    // A pot where the tip stands, and the hand on it.
    const Ref<Node> pot = Root().CreateNode("Pot");
    pot->SetPosition(camera->ScreenToWorldPoint(alone.Centre()));
    guidance::GuidanceTargetInScene::Create(pot, "Pot");
    const Ref<guidance::GuidanceTargetController> hints =
        Root().Resolve<guidance::GuidanceTargetController>();
    hints->SetGuidanceTargets({{.targetID = "Pot"}});
    Step(3);
    const std::vector<Rect> pointed = hints->ShownScreenAreas();
    ASSERT_GT(pointed.size(), 1u) << "the pot, and the hand on it";
    ASSERT_TRUE(pointed.front().Overlaps(alone));
    const Rect card = NodeNamed("TipCard")->WorldRect();
    for (const Rect& area : pointed)
        EXPECT_TRUE(card.Intersection(area).IsEmpty());
    EXPECT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());

    hints->SetGuidanceTargets();
    Step(3);
    EXPECT_TRUE(hints->ShownScreenAreas().empty());
    EXPECT_LT(glm::distance(NodeNamed("TipCard")->WorldRect().Centre(), alone.Centre()), 0.5f)
        << "with the hand gone, back where it stood";
}

// A fish's tip that made way for an idle hint was pushed onto the pot below it, and took the tap meant for
// the pot. A tip keeps clear of the things of the pond that take presses, where it can; where one fills the
// view it still shows, off the middle of it, where it is pressed.
TEST_F(HubPanelTest, ATipMakesWayOffAThingToPressAndStillShowsWhereTheThingFillsTheView) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    // The hint comes first, and leads: the tip makes way for it.
    Show(R"(<Node name="Hint" size="320 80" pos="0 2000"><KeepClear floats="true" leads="true"/></Node>)" +
         std::string(FLOATING_TIP_HUB));
    const Ref<Node> stone = Root().CreateNode("Stone");
    stone->SetPosition(camera->ScreenToWorldPoint(Screen::Size() / 2.0f));
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    const Ref<Node> card = NodeNamed("TipCard");
    Step(3);
    NodeNamed("Hint")->SetPosition(card->WorldRect().Centre());
    Step(3);
    const Rect hint = NodeNamed("Hint")->WorldRect();
    const Rect pushed = card->WorldRect();
    ASSERT_FALSE(pushed.Overlaps(hint));

    // A pot just where the tip went to make way.
    const Ref<Node> pot = Root().CreateNode("Pot");
    pot->Add<SceneEntity>();
    pot->Add<PointerTrigger>();
    const Ref<BoxCollider> shape = pot->Add<BoxCollider>();
    const auto lay = [&](const Rect& onScreen) {
        const Vec2 low = camera->ScreenToWorldPoint(onScreen.min);
        const Vec2 high = camera->ScreenToWorldPoint(onScreen.max);
        shape->SetSize(glm::abs(high - low));
        pot->SetPosition((low + high) / 2.0f);
        Step(3);
        return camera->WorldToScreen().Bounds(shape->Bounds());
    };
    const Rect small = lay(Rect::FromCentre(pushed.Centre(), Vec2{160, 100}));
    {
        SCOPED_TRACE("a pot where the tip went");
        EXPECT_FALSE(card->Get<KeepClear>()->StandsAside());
        EXPECT_TRUE(card->WorldRect().Intersection(small).IsEmpty());
        EXPECT_FALSE(card->WorldRect().Overlaps(hint));
    }
    const Rect large = lay(Screen::Bounds());
    {
        SCOPED_TRACE("a thing that fills the view");
        EXPECT_FALSE(card->Get<KeepClear>()->StandsAside());
        EXPECT_TRUE(
            card->WorldRect().Intersection(Rect::FromCentre(large.Centre(), large.Size() / 2.0f)).IsEmpty());
        EXPECT_FALSE(card->WorldRect().Overlaps(hint));
    }
}

// The things that take a press are listed again as the tree changes, and found where they stand each frame:
// a shape that comes to take a press, one moved, one hidden or disabled, and one that goes.
TEST_F(HubPanelTest, WhatTakesAPressIsFoundAnewAsItComesMovesAndGoes) {
    const Ref<Node> shelf = Root().CreateNode("Shelf");
    const Ref<Node> pot = shelf->CreateChild("Pot");
    pot->Add<SceneEntity>();
    const Ref<BoxCollider> shape = pot->Add<BoxCollider>();
    shape->SetSize({2, 2});
    Step(1);
    EXPECT_TRUE(EntityStatusPanel::PressableThings().empty()) << "a shape that takes no press";
    pot->Add<PointerTrigger>();
    Step(1);
    ASSERT_EQ(EntityStatusPanel::PressableThings().size(), 1u);
    EXPECT_EQ(EntityStatusPanel::PressableThings().front(), shape->Bounds());
    pot->SetPosition({30, 40});
    Step(1);
    ASSERT_EQ(EntityStatusPanel::PressableThings().size(), 1u);
    EXPECT_EQ(EntityStatusPanel::PressableThings().front(), shape->Bounds()) << "moved";
    // Its place is kept while nothing of it changes, and worked out again after each of these, whether or not
    // the frame in which it changed asked for it.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"what holds it moved", [&] { shelf->SetPosition({-5, 2}); }},
        {"turned", [&] { pot->SetLocalRotation(30); }},
        {"its shape grown", [&] { shape->SetSize({4, 1}); }},
        {"its shape moved within it", [&] { shape->SetOffset({1, 1}); }},
        {"moved in a frame that did not ask",
         [&] {
             pot->SetLocalPosition({7, 7});
             Step(1);
         }},
    };
    for (const auto& change : changes) {
        const Rect before = EntityStatusPanel::PressableThings().front();
        change.change();
        Step(1);
        ASSERT_EQ(EntityStatusPanel::PressableThings().size(), 1u) << change.what;
        EXPECT_NE(EntityStatusPanel::PressableThings().front(), before) << change.what;
        EXPECT_EQ(EntityStatusPanel::PressableThings().front(), shape->Bounds()) << change.what;
    }
    pot->SetActive(false);
    Step(1);
    EXPECT_TRUE(EntityStatusPanel::PressableThings().empty()) << "hidden";
    pot->SetActive(true);
    shape->SetEnabled(false);
    Step(1);
    EXPECT_TRUE(EntityStatusPanel::PressableThings().empty()) << "its shape disabled";
    shape->SetEnabled(true);
    Step(1);
    EXPECT_EQ(EntityStatusPanel::PressableThings().size(), 1u) << "enabled again";
    pot->Destroy();
    Step(1);
    EXPECT_TRUE(EntityStatusPanel::PressableThings().empty()) << "gone";
}

// The arrows that stand raised are listed again only as the tree or the activity of its nodes changes: an
// arrow whose own part is switched off still counts while its node is active, so it must be seen to go with
// a node above it, and to come and go as it is moved among the nodes, as well as to follow its thing.
TEST_F(HubPanelTest, TheRaisedArrowsAreSeenAsTheyComeGoAndMove) {
    const Ref<Node> stone = Root().CreateNode("Stone");
    const Ref<Node> arrow = stone->CreateChild("Pointer");
    arrow->SetLocalPosition({0, 2});
    arrow->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<RaisedArrow> raised = arrow->Add<RaisedArrow>();
    const Ref<Node> hidden = Root().CreateNode("Hidden");
    hidden->SetActive(false);
    const auto areas = [&] {
        Step(1);
        return RaisedArrow::DrawnAreas();
    };
    const auto alone = [&] { return std::vector<Rect>{*raised->AreaWithThing()}; };

    ASSERT_EQ(areas().size(), 1u);
    stone->SetPosition({5, 3});
    EXPECT_EQ(areas(), alone()) << "moved with its thing";
    raised->SetEnabled(false);
    EXPECT_EQ(areas(), alone()) << "its part switched off, on an active node";
    stone->SetActive(false);
    EXPECT_TRUE(areas().empty()) << "its thing hidden";
    stone->SetActive(true);
    EXPECT_EQ(areas(), alone()) << "its thing shown again";
    arrow->SetParent(hidden);
    EXPECT_TRUE(areas().empty()) << "moved below a hidden node";
    arrow->SetParent(stone);
    EXPECT_EQ(areas(), alone()) << "moved back";
    raised->SetEnabled(true);
    const Ref<Node> other = Root().CreateNode("Other");
    other->SetPosition({-8, 0});
    other->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<RaisedArrow> second = other->Add<RaisedArrow>();
    EXPECT_EQ(areas(), (std::vector<Rect>{*raised->AreaWithThing(), *second->AreaWithThing()})) << "another";
    arrow->Destroy();
    EXPECT_EQ(areas(), std::vector<Rect>{*second->AreaWithThing()}) << "the first gone";
}

// The shape below the thing that a tip tells of is kept while the tree stands, and found anew as a shape
// comes below it, hidden or not, as it goes, and as the tip follows another thing.
TEST_F(HubPanelTest, ATipFindsTheShapeOfItsThingAnewAsTheTreeChanges) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(FLOATING_TIP_HUB);
    const Ref<Node> thing = Root().CreateNode("Thing");
    const Ref<SpriteRenderer> drawn = thing->Add<SpriteRenderer>();
    drawn->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<StoneTip> tip = Get<StoneTip>("Tip");
    tip->FollowEntity(thing->Add<Stone>());
    Step(1);
    EXPECT_EQ(tip->ThingOutline(), drawn->Bounds()) << "no shape: what it draws";

    const Ref<Node> part = thing->CreateChild("Part");
    part->SetActive(false);
    const Ref<BoxCollider> shape = part->Add<BoxCollider>();
    shape->SetSize({3, 1});
    Step(1);
    EXPECT_EQ(tip->ThingOutline(), shape->Bounds()) << "a shape below it, on a hidden part";
    thing->SetPosition({4, -2});
    Step(1);
    EXPECT_EQ(tip->ThingOutline(), shape->Bounds()) << "moved";
    part->Destroy();
    Step(1);
    EXPECT_EQ(tip->ThingOutline(), drawn->Bounds()) << "the shape gone";

    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition({-3, 1});
    tip->FollowEntity(stone->Add<Stone>());
    Step(1);
    EXPECT_EQ(tip->ThingOutline(), stone->Get<BoxCollider>()->Bounds()) << "another thing";
}

// A tip that makes way for the HUD, as for a fish that swims behind the level bar, stands clearly apart from
// it, not against it: farther off than the margin that the HUD keeps for all that floats.
TEST_F(HubPanelTest, ATipStandsApartFromTheHudRatherThanAgainstIt) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    Show(std::string(FLOATING_TIP_HUB) + R"(<Node name="Bar" size="600 90" anchor="top" pos="0 -20">
                                               <KeepClear margin="0"/></Node>)");
    const Rect bar = NodeNamed("Bar")->WorldRect();
    const Ref<Node> stone = Root().CreateNode("Stone");
    // Just below the bar, so that the tip above it would lie over the bar.
    stone->SetPosition(camera->ScreenToWorldPoint({bar.Centre().x, bar.min.y - 40}));
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    Step(3);
    const Rect card = NodeNamed("TipCard")->WorldRect();
    ASSERT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());
    const float gap = 8 * Canvas::DefaultScale();
    EXPECT_TRUE(card.Intersection(bar.Expanded(Vec2(gap - 0.5f))).IsEmpty())
        << "at least the gap from the bar";
}

// A thing swimming high under the counters at the top had its tip stand in the gap between two of them, where
// it read as a part of the HUD; a tip stands below the row instead, as it does above the row at the foot.
TEST_F(HubPanelTest, ATipStandsOutsideTheRowsOfTheHud) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    Show(std::string(FLOATING_TIP_HUB) + R"(
        <Node name="Coins" size="500 90" anchor="top-left" pivot="0 1" pos="40 -20"><KeepClear margin="0"/></Node>
        <Node name="Level" size="500 90" anchor="top-right" pivot="1 1" pos="-40 -20"><KeepClear margin="0"/></Node>
        <Node name="Book" size="140 140" anchor="bottom" pivot="0.5 0" pos="300 20"><KeepClear margin="0"/></Node>
        <Node name="Shop" size="140 140" anchor="bottom" pivot="0.5 0" pos="-300 20"><KeepClear margin="0"/></Node>)");
    const float gap = 8 * Canvas::DefaultScale();
    const Rect coins = NodeNamed("Coins")->WorldRect();
    const Rect book = NodeNamed("Book")->WorldRect();
    const Ref<Node> stone = Root().CreateNode("Stone");
    Get<StoneTip>("Tip")->FollowEntity(stone->Add<Stone>());
    const Ref<Node> card = NodeNamed("TipCard");
    const float middle = Screen::Size().x / 2.0f;
    // Its tip, above it, would stand in the gap between the counters.
    stone->SetPosition(camera->ScreenToWorldPoint({middle, coins.min.y - 60}));
    Step(3);
    EXPECT_LE(card->WorldRect().max.y, coins.min.y - gap + 0.5f) << "below the row at the top";
    // Between the buttons at the foot, so that its tip would stand between them too.
    stone->SetPosition(camera->ScreenToWorldPoint({middle, book.min.y + 10 * Canvas::DefaultScale()}));
    Step(3);
    EXPECT_GE(card->WorldRect().min.y, book.max.y + gap - 0.5f) << "above the row at the foot";
    ASSERT_FALSE(card->Get<KeepClear>()->StandsAside());
}

// A tip goes with the camera's zoom as its thing does: at its full size up to the view of the first look,
// and farther out smaller, down to its least scale, and nearer its thing by as much as the thing has shrunk.
// Nor does it cover what of its thing is pressed apart from it, as a decoration's ready yield.
TEST_F(HubPanelTest, ATipGoesWithTheZoomAndLeavesWhatItsThingOffersUncovered) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0"><StoneTip card="#TipCard" screenMargin="24 24 24 24"/>
                <Node name="TipCard" size="320 80" pos="0 150"><KeepClear floats="true"/></Node></Node>
            </Node>)");
    const Vec2 middle = Screen::Size() / 2.0f;
    const Ref<Node> node = Root().CreateNode("Stone");
    const Ref<Stone> stone = node->Add<Stone>();
    Get<StoneTip>("Tip")->FollowEntity(stone);
    const auto card = [&] { return NodeNamed("TipCard")->WorldRect(); };
    const auto lookFrom = [&](float view) {
        camera->SetOrthographicSize(view);
        node->SetPosition(camera->ScreenToWorldPoint(middle));
        Step(3);
    };
    lookFrom(EntityStatusPanel::TIP_FULL_SIZE_VIEW);
    const Rect full = card();
    const float off = glm::distance(full.Centre(), middle);
    ASSERT_GT(off, 0);

    struct Case {
        const char* how;
        float view;
        float size;
        float away;
    };
    const float least = EntityStatusPanel::TIP_SMALLEST_SCALE;
    for (const Case& c :
         {Case{"closer in, as at the first look", EntityStatusPanel::TIP_FULL_SIZE_VIEW / 2, 1, 1},
          Case{"a little farther out", EntityStatusPanel::TIP_FULL_SIZE_VIEW / 0.8f, 0.8f, 0.8f},
          Case{"far out, at its least", EntityStatusPanel::TIP_FULL_SIZE_VIEW * 2, least, 0.5f}}) {
        SCOPED_TRACE(c.how);
        lookFrom(c.view);
        EXPECT_NEAR(card().Width(), full.Width() * c.size, 1);
        EXPECT_NEAR(glm::distance(card().Centre(), middle), off * c.away, 1)
            << "its thing has shrunk as much";
    }

    // What its thing offers apart from it, where the card would stand.
    lookFrom(EntityStatusPanel::TIP_FULL_SIZE_VIEW);
    const Rect where =
        camera->WorldToScreen().Inverse().Bounds(Rect::FromCentre(full.Centre(), Vec2{80, 80}));
    stone->apart = where;
    Step(3);
    EXPECT_TRUE(card().Intersection(camera->WorldToScreen().Bounds(where)).IsEmpty());
    EXPECT_FALSE(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside());
}

// A tip over a swimming figure waits unseen while the figure lies wholly off the screen, and stands over it
// as soon as any of it is drawn there, though its middle be off the screen still: what the figure's pose
// shows decides, whether or not that pose is worked out for the tip.
TEST_F(HubPanelTest, ATipOverAFigureWaitsUnseenExactlyWhileTheFigureIsOffTheScreen) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(FLOATING_TIP_HUB);
    AddContent(
        "scenes/Swimmer.xml",
        R"(<Scene><Node name="Fish"><RigRenderer rig="Carp_3" skin="001" animation="Swim"/></Node></Scene>)");
    const Ref<RigRenderer> rig = stage->Load("Swimmer")->Find<RigRenderer>();
    Get<StoneTip>("Tip")->FollowEntity(rig->GetNode().Add<Stone>());
    const Rect screen = Screen::Bounds();
    int unseen = 0;
    int reachingIn = 0;
    for (float x = -2000; x <= 80; x += 16) {
        rig->GetNode().SetPosition(Camera::Main()->ScreenToWorldPoint({x, Screen::Size().y / 2}));
        Step(2);
        const Rect drawn = Camera::Main()->WorldToScreen().Bounds(rig->Bounds());
        const bool off = !screen.Overlaps(drawn);
        ASSERT_EQ(NodeNamed("TipCard")->Get<KeepClear>()->StandsAside(), off)
            << "with the figure's middle at " << x;
        unseen += off;
        reachingIn += !off && x < 0;
    }
    EXPECT_GT(unseen, 10);
    EXPECT_GT(reachingIn, 0) << "some of the figure shows while its middle is off the screen";
}

// A tip over a thing whose figure is drawn apart from the point that the tip follows shows or waits with
// that figure, and sees the figure come and go as the part that draws it is shown and hidden, though nothing
// else of the tree changes; wholly in sight, the figure keeps its tip in sight however it is posed.
TEST_F(HubPanelTest, ATipSeesTheFigureBelowItsThingComeAndGo) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(FLOATING_TIP_HUB);
    AddContent("scenes/Swimmer.xml", R"(<Scene><Node name="Thing"><Node name="Far" active="false">
                 <RigRenderer rig="Carp_3" skin="001" animation="Swim"/></Node></Node></Scene>)");
    const Ref<RigRenderer> rig = stage->Load("Swimmer")->Find<RigRenderer>(Inactive::Include);
    const Ref<Node> thing = rig->GetNode().Parent();
    thing->SetPosition(Camera::Main()->ScreenToWorldPoint(Screen::Size() / 2.0f));
    Get<StoneTip>("Tip")->FollowEntity(thing->Add<Stone>());
    const auto standsAside = [&] { return NodeNamed("TipCard")->Get<KeepClear>()->StandsAside(); };
    const struct {
        const char* what;
        Vec2 figureAt;
        bool active;
        bool aside;
    } steps[] = {
        {"nothing drawn: its point is in sight", {3000, 0}, false, false},
        {"its figure shown far off the screen", {3000, 0}, true, true},
        {"hidden again", {3000, 0}, false, false},
        {"shown where it is wholly in sight", {40, 20}, true, false},
    };
    for (const auto& step : steps) {
        rig->GetNode().SetPosition(Camera::Main()->ScreenToWorldPoint(Screen::Size() / 2.0f + step.figureAt));
        rig->GetNode().SetActive(step.active);
        Step(2);
        EXPECT_EQ(standsAside(), step.aside) << step.what;
    }
}

// In a crowded pond, as when decorate mode shows the tip of every decoration, more tips ask for a corner
// than it holds: those that find room stand clear of each other, and the rest wait unseen, rather than lie
// over the words of another. As room opens, one of them shows.
TEST_F(HubPanelTest, TipsThatFindNoRoomWaitUnseenRatherThanOverlap) {
    Root().CreateNode("Camera")->Add<Camera>();
    std::vector<std::string> names;
    std::string tips;
    for (int index = 0; index < 10; ++index) {
        names.push_back(fmt::format("Tip{}", index));
        tips += fmt::format(
            R"(<Node name="{0}" size="0"><StoneTip card="#{0}Card" screenMargin="100 100 1120 680"/>
                                 <Node name="{0}Card" size="320 80"><Solid/><KeepClear floats="true"/></Node></Node>)",
            names.back());
    }
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>)" +
         tips + "</Node>");
    for (const std::string& name : names) {
        const Ref<Node> stone = Root().CreateNode("Stone" + name);
        Get<StoneTip>(name)->FollowEntity(stone->Add<Stone>());
    }
    const auto shownCards = [&] {
        std::vector<Rect> cards;
        for (const std::string& name : names) {
            const Ref<Node> card = NodeNamed(name + "Card");
            const DisplayList drawn = DisplayList::OfStage();
            for (const DisplayItem& item : drawn.Items())
                if (item.node == &*card && item.state.tint.a > 0)
                    cards.push_back(card->WorldRect());
        }
        return cards;
    };
    Step(6);
    const std::vector<Rect> shown = shownCards();
    EXPECT_GE(shown.size(), 2u);
    EXPECT_LT(shown.size(), names.size()) << "the corner holds only some";
    for (size_t one = 0; one < shown.size(); ++one)
        for (size_t other = one + 1; other < shown.size(); ++other)
            EXPECT_FALSE(shown[one].Overlaps(shown[other])) << one << " and " << other;

    NodeNamed(names.front())->SetActive(false);
    Step(6);
    EXPECT_EQ(shownCards().size(), shown.size()) << "a waiting tip takes the room that opens";
}

// A panel that its hub opens pops in where it stays. A pot's menu opened under the guide's panel at the top
// showed pushed down over the pot, and leapt up a moment later as her panel went to the foot; the press that
// the player aimed at the menu landed on the blocker, which closed it. It waits unseen, and takes no press,
// until its place has held, and then shows there.
TEST_F(HubPanelTest, APanelThatItsHubOpensShowsOnlyWhereItStays) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub panels="#Tip" blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0" active="false"><StoneTip card="#TipCard" screenMargin="24 24 24 130"/>
                <Node name="TipCard" from="Panel" size="620 200" pos="0 250"/></Node>
            </Node>
            <Node name="Guide" from="Panel" size="1400 400" anchor="top" pivot="0.5 1" pos="0 -80"/>)");
    const Ref<Node> stone = Root().CreateNode("Stone");
    Step();
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(Screen::Size() / 2.0f));
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    const Ref<Node> card = NodeNamed("TipCard");
    const auto drawn = [&] {
        const DisplayList shown = DisplayList::OfStage();
        return std::ranges::any_of(shown.Items(), [&](const DisplayItem& item) {
            return item.graphic && item.node->IsWithin(*card) && item.state.tint.a > 0;
        });
    };
    std::vector<Rect> seen;
    for (int frame = 0; frame < 30; ++frame) {
        // The guide's panel goes to the other side a moment after the panel opened under it.
        if (frame == 2)
            NodeNamed("Guide")->SetActive(false);
        Step();
        if (frame == 0) {
            const Ref<Node> hit = PointerRouter::HitAt(card->WorldRect().Centre());
            EXPECT_FALSE(hit && hit->IsWithin(*card)) << "unseen, it takes no press";
        }
        if (drawn())
            seen.push_back(card->WorldRect());
    }
    ASSERT_FALSE(seen.empty()) << "it shows once its place has held";
    for (const Rect& rect : seen)
        EXPECT_NEAR(rect.min.y, seen.back().min.y, 0.5f) << "it showed at one place and then another";
    EXPECT_GT(seen.back().min.y, Screen::Size().y / 2) << "it stands above the stone, where it belongs";
    const Ref<Node> hit = PointerRouter::HitAt(card->WorldRect().Centre());
    EXPECT_TRUE(hit && hit->IsWithin(*card)) << "shown, it takes presses";
}

// An open panel kept clear of the guide's panel was placed afresh in every frame at the clear place nearest
// its thing, which changed sides as the thing moved along under the guide: the panel leapt across its thing
// and back with its buttons under the player's finger. It keeps the place it took while that stays clear,
// and moves only when what it keeps clear of comes into it, once.
TEST_F(HubPanelTest, AnOpenPanelKeepsItsPlaceBesideItsThingWhileThatStaysClear) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub panels="#Tip" blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0" active="false"><StoneTip card="#TipCard" screenMargin="24 24 24 24"/>
                <Node name="TipCard" from="Panel" size="400 200" pos="0 250"/></Node>
            </Node>
            <Node name="Guide" from="Panel" size="700 300" anchor="top" pivot="0.5 1" pos="0 -40"/>)");
    const Ref<Node> stone = Root().CreateNode("Stone");
    stone->Add<BoxCollider>()->SetSize({1, 1});
    const Vec2 screen = Screen::Size();
    const auto at = [&](float x) { return Camera::Main()->ScreenToWorldPoint({x, screen.y * 0.55f}); };
    stone->SetPosition(at(screen.x * 0.3f));
    Step();
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> card = NodeNamed("TipCard");
    const Rect guide = NodeNamed("Guide")->WorldRect();
    const auto offset = [&] {
        return card->WorldRect().Centre() - Camera::Main()->WorldToScreenPoint(stone->Position());
    };
    int moves = 0;
    // The stone goes along under the guide's panel, from one side of it to the other.
    // What it keeps clear is its card with the card's frame, whose shadow reaches past the card.
    const Ref<Node> frame = card->FindDescendant("Frame");
    for (float x = screen.x * 0.3f; x <= screen.x * 0.7f; x += 4) {
        const Vec2 before = offset();
        const Rect was = frame->WorldRect();
        stone->SetPosition(at(x));
        Step();
        EXPECT_FALSE(card->WorldRect().Overlaps(guide)) << "at " << x;
        // Pushed along a little as what it touches moves, or once across; never from a clear place.
        if (const float moved = glm::distance(offset(), before); moved > 1) {
            moves += moved > 40 ? 1 : 0;
            // Where it stood, moved with the stone, something had come into it.
            const Vec2 went = Camera::Main()->WorldToScreenPoint(stone->Position()) + before - was.Centre();
            const Rect kept{was.min + went, was.max + went};
            const Rect thing = Camera::Main()->WorldToScreen().Bounds(stone->Get<BoxCollider>()->Bounds());
            const Rect guideArea = NodeNamed("Guide")->GetInChildren<KeepClear>()->Area();
            const Rect inside = Screen::Bounds().Expanded(-Vec2(24 * Canvas::DefaultScale()));
            EXPECT_TRUE(kept.Overlaps(guideArea) || kept.Overlaps(thing) || !inside.Contains(kept.min) ||
                        !inside.Contains(kept.max))
                << "it moved from a clear place at " << x;
        }
    }
    EXPECT_LE(moves, 2) << "leaps across";
}

// A fish's panel opened just below its fish, between the fish and the guide's panel at the foot, as the HUD
// left no room above; the fish swam down, and a frame after the panel had popped in it was squeezed out and
// leapt to the far side of the fish. Its frame, whose shadow reaches past the card, also lay over the frame
// of her panel and over her name. It opens where there is room for its thing's move, and keeps its frame
// clear of hers, wherever between the two the fish is when the panel opens.
TEST_F(HubPanelTest, APanelOpenedBesideAMovingThingOpensWhereItStaysWithItsFrameClear) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("1100 200", "0 250", R"(
            <Node name="Bar" from="Panel" size="1800 330" anchor="top" pivot="0.5 1" pos="0 -10"/>
            <Node name="Guide" from="Panel" size="1200 240" anchor="bottom" pivot="0.5 0" pos="0 20"/>)"));
    const Ref<Node> stone = MakeStone(Root());
    const Ref<Stone> target = stone->Add<Stone>();
    const Ref<StoneHub> hub = Get<StoneHub>("Hub");
    const Ref<Node> card = NodeNamed("TipCard");
    const Ref<Node> frame = card->FindDescendant("Frame");
    const Ref<Node> guideFrame = NodeNamed("Guide")->FindDescendant("Frame");
    Step();
    const auto drawn = [&] {
        const DisplayList shown = DisplayList::OfStage();
        return std::ranges::any_of(shown.Items(), [&](const DisplayItem& item) {
            return item.graphic && item.node->IsWithin(*card) && item.state.tint.a > 0;
        });
    };
    const auto offset = [&] {
        return card->WorldRect().Centre() - Camera::Main()->WorldToScreenPoint(stone->Position());
    };
    const Vec2 screen = Screen::Size();
    const Vec2 sink = Camera::Main()->ScreenToWorldPoint({0, -2}) - Camera::Main()->ScreenToWorldPoint({});
    // From the middle of the gap between the bar and her panel down to just above her panel, where the card
    // only just fits below the stone.
    for (float share = 0.5f; share >= 0.3f; share -= 0.02f) {
        SCOPED_TRACE(fmt::format("opened {:.2f} of the way up", share));
        hub->HideHUD();
        Step(2);
        stone->SetPosition(Camera::Main()->ScreenToWorldPoint({screen.x * 0.5f, screen.y * share}));
        hub->ShowHUD(target);
        // The stone sinks towards her panel for a second, two pixels a frame, and then stays.
        bool shown = false;
        int leaps = 0;
        for (int tick = 0; tick < 90; ++tick) {
            if (tick < 60)
                stone->SetPosition(stone->Position() + sink);
            const Vec2 before = offset();
            Step();
            if (!drawn())
                continue;
            EXPECT_FALSE(frame->WorldRect().Overlaps(guideFrame->WorldRect().Expanded(Vec2(-1)))) << tick;
            leaps += shown && glm::distance(offset(), before) > 40 ? 1 : 0;
            shown = true;
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(leaps, 0) << "it leapt after it had shown";
    }
}

// A grown fish's panel had popped in between the fish and the edge of the screen as the view glided after
// the fish, which carried the fish towards that edge: the fish came into the panel a few frames later, the
// panel leapt to the far side of the fish, and the press that the player aimed at its release button closed
// it. Once shown, a panel that its thing moves into, where it can follow no further, stands where it is for
// as long as the middle of its thing still shows, and makes way only then.
TEST_F(HubPanelTest, AnOpenPanelThatItsThingMovesIntoStandsStillWhileTheThingsMiddleShows) {
    Root().CreateNode("Camera")->Add<Camera>();
    // The bar leaves no room above the stone, so that the card stands below it.
    Show(OpenPanelScene("1100 200", "0 250", R"(
            <Node name="Bar" from="Panel" size="1800 500" anchor="top" pivot="0.5 1" pos="0 -10"/>)"));
    const Ref<Node> stone = MakeStone(Root());
    const Vec2 screen = Screen::Size();
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.45f}));
    Step();
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    Step(40);
    // What it keeps clear is its card with the card's frame, whose shadow reaches past the card.
    const Ref<Node> card = NodeNamed("TipCard")->FindDescendant("Frame");
    const auto stoneOnScreen = [&] {
        return Camera::Main()->WorldToScreen().Bounds(stone->Get<BoxCollider>()->Bounds());
    };
    ASSERT_LT(card->WorldRect().max.y, stoneOnScreen().min.y + 1) << "the card stands below the stone";

    // The stone sinks, two pixels a frame, past where the card can follow it to the foot of the screen.
    const Vec2 sink = Camera::Main()->ScreenToWorldPoint({0, -2}) - Camera::Main()->ScreenToWorldPoint({});
    int pinned = 0;
    bool madeWay = false;
    for (int tick = 0; tick < 150 && !madeWay; ++tick) {
        const Rect before = card->WorldRect();
        stone->SetPosition(stone->Position() + sink);
        Step();
        const Rect now = card->WorldRect();
        const Rect middle = Rect::FromCentre(stoneOnScreen().Centre(), stoneOnScreen().Size() / 2.0f);
        const float moved = glm::distance(now.Centre(), before.Centre());
        if (middle.Overlaps(before)) {
            // The middle reached where the card stood: it makes way, clear of it.
            madeWay = true;
            EXPECT_FALSE(now.Overlaps(middle)) << tick;
        } else if (moved > 2.5f) {
            ADD_FAILURE() << "it leapt " << moved << " px at " << tick << " while the stone's middle showed";
            break;
        }
        pinned += moved < 0.5f && stoneOnScreen().Overlaps(now) ? 1 : 0;
    }
    EXPECT_GT(pinned, 0) << "the stone never came into the card where it stood";
    EXPECT_TRUE(madeWay);
}

// A toast that came over the place an open panel took pushed the panel to the far edge of the screen, and it
// kept that place when the toast had gone, far from its pot as the view moved on. Pushed far from its thing,
// it goes back beside it once there is room again.
TEST_F(HubPanelTest, AnOpenPanelPushedFarFromItsThingGoesBackOnceThereIsRoom) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("200 100", "0 150", R"(
            <Node name="Toast" from="Panel" anchor="center" active="false"/>)"));
    const Vec2 screen = Screen::Size();
    const Ref<Node> toast = NodeNamed("Toast");
    // Over the middle of the screen, from near its top to near its foot, and less than half of it.
    toast->SetSize(Vec2(screen.x * 0.45f, screen.y * 0.9f) / Canvas::DefaultScale());
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(screen / 2.0f));
    Step();
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> card = NodeNamed("TipCard");
    const Rect beside = card->WorldRect();

    toast->SetActive(true);
    Step(10);
    ASSERT_FALSE(card->WorldRect().Overlaps(NodeNamed("Toast")->WorldRect())) << "it makes way for the toast";
    ASSERT_GT(glm::distance(card->WorldRect().Centre(), beside.Centre()), beside.Width());

    toast->SetActive(false);
    Step(10);
    EXPECT_LT(glm::distance(card->WorldRect().Centre(), beside.Centre()), 1) << "back beside its thing";
}

// The camera went on its own to look at a gate while the pot's menu was open, and left the pot far beyond the
// left edge: the menu stayed at that edge, beside another pot in sight, to which it seemed to belong. A thing
// left far out of sight closes its panel, as a tap away from it would; one just past the edge keeps its panel
// at the edge beside it.
TEST_F(HubPanelTest, AnOpenPanelClosesWhenItsThingIsLeftFarOutOfSight) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("200 100", "0 150", ""));
    const Vec2 screen = Screen::Size();
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(screen / 2.0f));
    Step();
    const Ref<StoneHub> hub = Get<StoneHub>("Hub");
    hub->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> card = NodeNamed("TipCard");
    const float side = std::max(card->WorldRect().Width(), card->WorldRect().Height());
    const struct {
        const char* where;
        float beyond;
        bool open;
    } CASES[] = {
        {"just past the edge", 0.5f, true},
        {"far beyond the edge", 1.5f, false},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.where);
        stone->SetPosition(Camera::Main()->ScreenToWorldPoint(screen / 2.0f));
        if (!hub->CurrentActiveHUD())
            hub->ShowHUD(stone->Get<Stone>());
        Step(40);
        ASSERT_TRUE(hub->CurrentActiveHUD());
        // The view glides away from the stone, a little each frame, until it lies beyond the left edge.
        const Vec2 from = stone->Position();
        const Vec2 to = Camera::Main()->ScreenToWorldPoint({-side * each.beyond, screen.y / 2});
        for (int frame = 1; frame <= 30; ++frame) {
            stone->SetPosition(from + (to - from) * (frame / 30.0f));
            Step();
        }
        Step(10);
        EXPECT_EQ(static_cast<bool>(hub->CurrentActiveHUD()), each.open);
        EXPECT_EQ(card->IsActiveInHierarchy(), each.open);
        if (each.open)
            EXPECT_GE(card->WorldRect().min.x, 0) << "kept at the edge, beside its thing";
    }

    // Opened while its thing is still far out of sight, as an egg chosen from a list while the camera sets
    // out for it, the panel waits for it to come into view.
    hub->HideHUD();
    Step(2);
    const Vec2 far = Camera::Main()->ScreenToWorldPoint({-side * 3, screen.y / 2});
    const Vec2 middle = Camera::Main()->ScreenToWorldPoint(screen / 2.0f);
    stone->SetPosition(far);
    hub->ShowHUD(stone->Get<Stone>());
    for (int frame = 1; frame <= 60; ++frame) {
        stone->SetPosition(far + (middle - far) * (frame / 60.0f));
        Step();
    }
    EXPECT_TRUE(hub->CurrentActiveHUD()) << "open once its thing has come into view";
}

// The pot's menu opened over a ready egg beside the pot, which raised its arrow to be pressed, and covered
// it. An open panel keeps clear of the other things that raise their arrow, with the arrow.
TEST_F(HubPanelTest, AnOpenPanelKeepsClearOfAnotherThingThatRaisesItsArrow) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("200 100", "0 150", ""));
    const Vec2 middle = Screen::Size() / 2.0f;
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(middle));
    // An egg where the panel stands above the stone, whose arrow stands above the egg.
    const Ref<Node> egg = Root().CreateNode("Egg");
    egg->SetPosition(Camera::Main()->ScreenToWorldPoint(middle + Vec2{0, 150}));
    const Ref<Node> arrow = egg->CreateChild("Pointer");
    arrow->SetPosition(Camera::Main()->ScreenToWorldPoint(middle + Vec2{0, 200}));
    const Ref<SpriteRenderer> drawn = arrow->Add<SpriteRenderer>();
    drawn->SetSprite(Sprites::Find("Kit/Disc"));
    arrow->Add<RaisedArrow>();
    arrow->SetActive(false);
    Step();
    const Ref<StoneHub> hub = Get<StoneHub>("Hub");
    const Ref<Node> card = NodeNamed("TipCard");
    hub->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Rect eggAt = Rect::FromCentre(middle + Vec2{0, 150}, Vec2(40));
    ASSERT_TRUE(card->WorldRect().Overlaps(eggAt)) << "with the arrow lowered, the panel stands over the egg";

    hub->HideHUD();
    arrow->SetActive(true);
    Step(2);
    hub->ShowHUD(stone->Get<Stone>());
    Step(40);
    const Rect raised = Camera::Main()->WorldToScreen().Bounds(drawn->Bounds());
    EXPECT_FALSE(card->WorldRect().Overlaps(eggAt));
    EXPECT_FALSE(card->WorldRect().Overlaps(raised));
}

// The makers' mail came up over the pot's open menu, which made way for the mail's window and leapt across
// the screen from under the finger that reached for its food. A popup over a dimmer of its own is a screen of
// its own over the pond: the panel stays beside its thing behind it. A window over the pond without a dimmer
// is still made way for.
TEST_F(HubPanelTest, AnOpenPanelMakesNoWayForAPopupOverADimmerOfItsOwn) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("300 150", "0 200", ""));
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(Screen::Size() / 2.0f));
    Step();
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> card = NodeNamed("TipCard");
    const Rect before = card->WorldRect();
    // A window over the card, in the units of the screens.
    const Vec2 at = (before.Centre() - Screen::Size() / 2.0f) / Canvas::DefaultScale();
    for (const bool dimmed : {true, false}) {
        SCOPED_TRACE(dimmed ? "over a dimmer" : "without one");
        const std::string name = dimmed ? "Popup" : "Window";
        AddContent(fmt::format("scenes/{}.xml", name), fmt::format(R"(<Node from="Screen" order="5">{}
                                    <Node name="Frame" from="Panel" size="500 300" pos="{} {}"/></Node>)",
                                                                   dimmed ? "<Shade/>" : "", at.x, at.y));
        const Ref<Scene> over = stage->Load(name);
        Step(20);
        const Rect window = over->Roots().front()->FindDescendant("Frame")->WorldRect();
        ASSERT_TRUE(before.Overlaps(window));
        if (dimmed)
            EXPECT_EQ(card->WorldRect(), before);
        else
            EXPECT_FALSE(card->WorldRect().Overlaps(window));
        over->Destroy();
        Step(20);
    }
}

} // namespace

// Two tips of things side by side by the edge of the screen: kept clear by their cards alone, their frames,
// which reach past the cards as a thought bubble's puffs do, lay against each other and were cut by the edge.
// Each keeps all that it draws clear of the other, with room between, and on the screen.
TEST_F(HubPanelTest, TipsKeepAllThatTheyDrawApartAndOnTheScreen) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    std::string tips;
    for (const char* name : {"TipA", "TipB"})
        tips +=
            fmt::format(R"(<Node name="{0}" size="0"><StoneTip card="#{0}Card" screenMargin="24 24 24 24"/>
                                 <Node name="{0}Card" from="Panel" size="320 80" pos="0 150">
                                   <KeepClear floats="true"/></Node></Node>)",
                        name);
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>)" +
         tips + "</Node>");
    for (const char* name : {"TipA", "TipB"}) {
        const Ref<Node> stone = Root().CreateNode(fmt::format("Stone{}", name));
        stone->SetPosition(camera->ScreenToWorldPoint({30, Screen::Size().y / 2}));
        Get<StoneTip>(name)->FollowEntity(stone->Add<Stone>());
    }
    Step(4);
    const Rect a = NodeNamed("TipACard")->FindDescendant("Frame")->WorldRect();
    const Rect b = NodeNamed("TipBCard")->FindDescendant("Frame")->WorldRect();
    ASSERT_GT(a.Width(), NodeNamed("TipACard")->WorldRect().Width()) << "the frame reaches past the card";
    for (const char* name : {"TipACard", "TipBCard"})
        ASSERT_FALSE(NodeNamed(name)->Get<KeepClear>()->StandsAside()) << name;
    for (const Rect& frame : {a, b})
        EXPECT_EQ(frame.Intersection(Screen::Bounds()), frame) << "the frame stays on the screen";
    const float margin = 8 * Canvas::DefaultScale();
    EXPECT_TRUE(a.Intersection(b.Expanded(Vec2(margin - 0.5f))).IsEmpty()) << "apart, frame from frame";
}

// The pot's menu stood over an egg beside the pot that came ready while the player fed from the menu, its
// arrow hidden. An open panel keeps clear of a thing that raises its arrow, and of the arrow, as of the HUD.
TEST_F(HubPanelTest, AnOpenPanelLeavesAThingThatRaisesItsArrowUncovered) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    const Rect alone = TipAloneInTheMiddle(*camera, ONE_CARD_HUB);

    // An egg where the card stands, ready, with its arrow raised over it.
    const Ref<Node> egg = Root().CreateNode("Egg");
    egg->SetPosition(camera->ScreenToWorldPoint(alone.Centre() - Vec2(0, alone.Height() / 4)));
    egg->Add<BoxCollider>()->SetSize({1, 1});
    const Ref<Node> pointer = egg->CreateChild("Pointer");
    pointer->SetLocalPosition({0, 1.4f});
    pointer->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<RaisedArrow> arrow = pointer->Add<RaisedArrow>();
    Step(3);
    const Rect raised = camera->WorldToScreen().Bounds(*arrow->AreaWithThing());
    ASSERT_TRUE(raised.Overlaps(alone)) << "in the card's way";
    EXPECT_TRUE(NodeNamed("TipCard")->WorldRect().Intersection(raised).IsEmpty());

    pointer->SetActive(false);
    Step(3);
    EXPECT_LT(glm::distance(NodeNamed("TipCard")->WorldRect().Centre(), alone.Centre()), 0.5f)
        << "with the arrow lowered, back where it stood";
}

// The pot's menu with its upgrades open beside it was too wide to find a place clear of the eggs around the
// pot, and lay over one that came ready there. The part of a panel that stands aside finds its own place
// near where it rests, clear of the things that raise their arrows, of the panel's thing and of the rest of
// the panel; and it is placed where it rests, not where it is drawn as it slides in.
TEST_F(HubPanelTest, APartThatStandsAsideFindsItsOwnPlaceClearOfTheThingsBesideIt) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub panels="#Tip" blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>
              <Node name="Tip" size="0" active="false"><StoneTip screenMargin="24 24 24 24" aside="#Aside"/>
                <Node name="Menu" from="Panel" size="200 160" pos="0 130"/>
                <Node name="Aside" size="400 500" pos="340 250">
                  <Node name="Upgrade" from="Panel" size="400 500"/></Node></Node>
            </Node>)");
    const Vec2 middle = Screen::Size() / 2.0f;
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(camera->ScreenToWorldPoint(middle));
    // A ready egg where the upgrades rest beside the menu.
    const Ref<Node> egg = Root().CreateNode("Egg");
    egg->SetPosition(camera->ScreenToWorldPoint(middle + Vec2{340 * Canvas::DefaultScale(), 0}));
    egg->Add<BoxCollider>()->SetSize({1, 1});
    const Ref<Node> pointer = egg->CreateChild("Pointer");
    pointer->SetLocalPosition({0, 1.4f});
    pointer->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<RaisedArrow> arrow = pointer->Add<RaisedArrow>();
    Step();
    const Ref<StoneHub> hub = Get<StoneHub>("Hub");
    hub->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> aside = NodeNamed("Aside");
    const Rect raised = camera->WorldToScreen().Bounds(*arrow->AreaWithThing());
    const Rect menu = NodeNamed("Menu")->WorldRect();
    const Rect upgrade = NodeNamed("Upgrade")->WorldRect();
    const Rect rested = Rect::FromCentre(menu.Centre() + Vec2{340, 120} * Canvas::DefaultScale(),
                                         Vec2{400, 500} * Canvas::DefaultScale());
    ASSERT_TRUE(rested.Overlaps(raised)) << "where it rests, it would cover the egg";
    EXPECT_TRUE(upgrade.Intersection(raised).IsEmpty()) << "clear of the egg and its arrow";
    EXPECT_TRUE(upgrade.Intersection(menu).IsEmpty()) << "clear of the rest of its panel";
    EXPECT_TRUE(menu.Intersection(raised).IsEmpty()) << "the rest keeps its own place clear";
    EXPECT_EQ(upgrade.Intersection(Screen::Bounds()), upgrade) << "on the screen";

    // Sliding in from the right, it is still placed where it comes to rest.
    const Vec2 placed = aside->Position();
    NodeNamed("Upgrade")->SetLocalPosition({600, 0});
    Step();
    EXPECT_LT(glm::distance(aside->Position(), placed), 0.5f);
}

// While the pot's menu was open, the camera went on its own to the gate that a key opens, and the menu was
// held at the edge of the screen with its pot out of sight: it seemed to belong to whatever stood beside it.
// A thing taken just out of sight by the camera's own move takes its panel with it; one taken there as it
// moves by itself keeps its panel at the edge beside it.
TEST_F(HubPanelTest, AnOpenPanelGoesWhenTheCameraMovingOnItsOwnTakesItsThingOutOfSight) {
    Root().Bind<GlobalEntitySpawner>();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    Show(OpenPanelScene("200 100", "0 150", ""));
    const Ref<Node> stone = MakeStone(Root());
    const Ref<StoneHub> hub = Get<StoneHub>("Hub");
    const Ref<Node> card = NodeNamed("TipCard");
    const float side = std::max(card->WorldRect().Width(), card->WorldRect().Height());
    const Camera& view = *Camera::Main();
    const float unit = glm::distance(view.WorldToScreenPoint({1, 0}), view.WorldToScreenPoint({0, 0}));
    // Half the panel's size beyond the left edge: near enough that a panel whose thing went there by itself
    // stays, as one past the edge did before.
    const float away = (Screen::Size().x / 2 + side / 2) / unit;
    const auto open = [&] {
        stone->SetPosition(view.ScreenToWorldPoint(Screen::Size() / 2.0f));
        hub->ShowHUD(stone->Get<Stone>() ? stone->Get<Stone>() : stone->Add<Stone>());
        Step(40);
        ASSERT_TRUE(hub->CurrentActiveHUD());
    };

    open();
    const Vec2 from = stone->Position();
    for (int frame = 1; frame <= 30; ++frame) {
        stone->SetPosition(from - Vec2{away * frame / 30.0f, 0});
        Step();
    }
    Step(10);
    EXPECT_TRUE(hub->CurrentActiveHUD()) << "its thing went by itself: the panel stays at the edge";
    EXPECT_GE(card->WorldRect().min.x, 0);

    open();
    camera->AutoPanZoomSequence(camera->Position() + Vec2{away, 0}, 1, 0.5f, Ease::Linear);
    RunFor(0.6);
    EXPECT_FALSE(hub->CurrentActiveHUD()) << "the camera's own move took its thing away, and the panel";
    EXPECT_FALSE(card->IsActiveInHierarchy());
}

// A spend button's "Tap again!" bubble rises over the button. Over an egg's hurry near the top of a window of
// 4:3 it rose under the HUD's bar, and read "T... gain!" there: where it would rise under the HUD or off the
// screen, it stands level with the button, beside it, and elsewhere it rises as before.
TEST_F(HubPanelTest, ATapAgainBubbleThatWouldRiseUnderTheHudStandsBesideItsButton) {
    for (const bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "under the HUD's bar" : "with room above");
        // The bar of the HUD is a screen of its own.
        if (bar)
            Show(R"(<Node name="Bar" size="1920 250" anchor="top"><KeepClear/></Node>)");
        Show(fmt::format(R"(<Node name="Button{0}" size="230 96" anchor="top" pos="0 -300">
                <Node name="TapAgain{0}" from="Bubble" size="300 84" anchor="center">
                  <TapAgainToConfirmPopup yStartingOffset="58" yEnd="36"/></Node></Node>)",
                         bar));
        const Ref<TapAgainToConfirmPopup> bubble =
            Get<TapAgainToConfirmPopup>(fmt::format("TapAgain{}", bar));
        bubble->PlayMoveUpAnimation(CancellationToken()).Forget();
        Step(90);
        ASSERT_TRUE(bubble->IsPlaying());
        const Rect shown = bubble->GetNode().WorldRect();
        const Rect button = NodeNamed(fmt::format("Button{}", bar))->WorldRect();
        EXPECT_EQ(shown.Intersection(Screen::Bounds()), shown) << "it stays on the screen";
        if (bar) {
            EXPECT_FALSE(shown.Overlaps(NodeNamed("Bar")->WorldRect()));
            EXPECT_NEAR(shown.Centre().y, button.Centre().y, 1) << "level with the button";
            EXPECT_FALSE(shown.Overlaps(button));
            EXPECT_FALSE(bubble->GetNode().Find("Tail")->IsActive())
                << "its tail points at nothing beside it";
        } else {
            EXPECT_GE(shown.min.y, button.max.y) << "it rises above the button";
        }
    }
}

// A grown fish's panel opened as the view set out to glide after the fish, and went with the fish for two
// seconds more, toward the HUD and her panel, where it made way: the press aimed at its release button a
// moment before landed beside it and closed it. It stands where its thing will show once the view has come
// to rest, and holds still there while the view glides; where the camera then finds another place to rest,
// as when something of the HUD comes over the thing, it goes there no faster than its thing moves.
TEST_F(HubPanelTest, APanelOpenedAsTheViewGlidesAfterItsThingHoldsStillWhereTheThingWillRest) {
    Root().Bind<GlobalEntitySpawner>();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    Show(OpenPanelScene("600 200", "0 250", R"(
            <Node name="Foot" from="Panel" size="1200 560" anchor="bottom" pivot="0.5 0" active="false"/>)"));
    const Camera& view = *Camera::Main();
    const Ref<Node> stone = MakeStone(Root());
    stone->SetPosition(view.ScreenToWorldPoint(Screen::Size() * Vec2{0.25f, 0.3f}));
    Step();
    camera->FollowCamera(stone);
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    const Ref<StoneTip> tip = Get<StoneTip>("Tip");
    for (int frame = 0; frame < 60 && tip->IsSettling(); ++frame)
        Step();
    ASSERT_FALSE(tip->IsSettling());
    const Ref<Node> card = NodeNamed("TipCard");
    const Rect shown = card->WorldRect();
    const Vec2 stoneShown = view.WorldToScreenPoint(stone->Position());

    float farthest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        farthest = std::max(farthest, glm::distance(card->WorldRect().Centre(), shown.Centre()));
    }
    const Vec2 stoneNow = view.WorldToScreenPoint(stone->Position());
    ASSERT_GT(glm::distance(stoneNow, stoneShown), 200) << "the view glided after the stone";
    EXPECT_LT(farthest, 1) << "the card went with the glide";
    const Rect stoneOnScreen = view.WorldToScreen().Bounds(stone->Get<BoxCollider>()->Bounds());
    EXPECT_FALSE(card->WorldRect().Overlaps(stoneOnScreen)) << "it stands beside the stone at rest";
    EXPECT_LT(glm::distance(card->WorldRect().Centre().x, stoneNow.x), 1) << "above it, as it opens";

    // Something comes up at the foot over the stone, and the view is to go up to show it clear.
    NodeNamed("Foot")->SetActive(true);
    const Vec2 card0 = card->WorldRect().Centre();
    float fastest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const Vec2 before = card->WorldRect().Centre();
        const Vec2 stoneBefore = view.WorldToScreenPoint(stone->Position());
        Step();
        const float paced = glm::distance(view.WorldToScreenPoint(stone->Position()), stoneBefore);
        fastest = std::max(fastest, glm::distance(card->WorldRect().Centre(), before) - paced);
    }
    ASSERT_GT(glm::distance(card->WorldRect().Centre(), card0), 50) << "the view went up to show the stone";
    EXPECT_LT(fastest, 2.5f) << "the card leapt ahead of the stone";
    EXPECT_FALSE(card->WorldRect().Overlaps(NodeNamed("Foot")->WorldRect()));
}

// Beside a grown fish at 4:3, between the HUD's bar and her panel, no place was clear of the fish, and the
// fish's panel stood over a part of it; as the fish swam a little, the place least over it changed sides, and
// the panel leapt across the screen with its release button. Where the leap would leave it over the middle of
// its thing as well, it stands where it stood.
TEST_F(HubPanelTest, AnOpenPanelWithNoPlaceClearOfItsThingStandsStillRatherThanLeapOverItsMiddle) {
    Root().CreateNode("Camera")->Add<Camera>();
    Show(OpenPanelScene("980 326", "0 270", R"(
            <Node name="Bar" from="Panel" size="1900 120" anchor="top" pivot="0.5 1" pos="0 -5"/>
            <Node name="Side" from="Panel" size="180 800" anchor="right" pivot="1 0.5" pos="-5 0"/>
            <Node name="Foot" from="Panel" size="1500 260" anchor="bottom" pivot="0.5 0" pos="0 10"/>)"));
    const Ref<Node> stone = MakeStone(Root());
    stone->Get<BoxCollider>()->SetSize({5, 4});
    stone->SetPosition(Camera::Main()->ScreenToWorldPoint(Screen::Size() * Vec2{0.55f, 0.6f}));
    Step();
    Get<StoneHub>("Hub")->ShowHUD(stone->Add<Stone>());
    Step(40);
    const Ref<Node> card = NodeNamed("TipCard");
    const auto stoneOnScreen = [&] {
        return Camera::Main()->WorldToScreen().Bounds(stone->Get<BoxCollider>()->Bounds());
    };
    ASSERT_TRUE(card->WorldRect().Overlaps(stoneOnScreen())) << "no place is clear of the stone";

    // The stone drifts to the left, two pixels a frame.
    const Vec2 step = Camera::Main()->ScreenToWorldPoint({-2, 0}) - Camera::Main()->ScreenToWorldPoint({});
    for (int tick = 0; tick < 150; ++tick) {
        const Rect before = card->WorldRect();
        stone->SetPosition(stone->Position() + step);
        Step();
        const float moved = glm::distance(card->WorldRect().Centre(), before.Centre());
        ASSERT_LT(moved, 2.5f) << "it leapt at " << tick;
    }
    for (const char* edge : {"Bar", "Side", "Foot"})
        EXPECT_FALSE(card->WorldRect().Overlaps(NodeNamed(edge)->WorldRect())) << edge;
}
