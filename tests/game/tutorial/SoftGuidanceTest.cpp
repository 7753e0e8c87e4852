#include "game/tutorial/SoftGuidance.h"

#include "engine/input/FingertipArea.h"
#include "engine/input/PointerTrigger.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "foundation/constants/FishConfigs.h"
#include "foundation/data/DatabaseTable.h"
#include "foundation/localisation/LocalisationProvider.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/HubView.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategyFactory.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/RaisedArrow.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "support/PlainCarp.h"
#include "support/PondCamera.h"

namespace game {
namespace {

using testing::UnorderedElementsAreArray;

/// Something of the pond that draws over a rectangle about its node, in world units.
class Drawn final : public Renderer {
public:
    Rect Bounds() const override {
        const Vec2 at = GetNode().Position();
        return {at - halfSize, at + halfSize};
    }
    void Draw(DrawQueue&) override {}
    Vec2 halfSize{1, 1};
};

/// A hub whose blocker, over the whole screen, takes every press across the pond while its panel is open.
class BlockingHub final : public BaseHudView {
public:
    static void Describe(Fields<BlockingHub>& fields) { fields.Include<BaseHudView>(); }
};

const RegisterComponent<BlockingHub> BLOCKING_HUB("BlockingHub");

/// Idle hints over the three open slots of the decoration tests, with every kind of hint listed and a
/// pause of exactly two seconds between hints.
class SoftGuidanceTest : public DecorTest {
protected:
    SoftGuidanceTest() {
        BindDecor();
        Root().Bind<PassthroughLocalisationProvider>().As<ILocalisationProvider>();
        BindTable<MissionDefinition>("[]");
        BindTable<GachaStatsItem>("[]");
        Root().Bind<MissionStrategyFactory>();
        Root().Bind<MissionManager>();
        Root().Bind<GachaItemRandomizer>();
        Root().Bind<GachaManager>();
        Root().Bind<GachaEntityPool>();
        BindTable<FoodPotUpgradeItem>("[]");
        Root().Bind<HudFoodPotViewController>();
        settings->GuidanceCooldownMin = settings->GuidanceCooldownMax = 2;
        for (const SoftGuidanceType type : EnumValues<SoftGuidanceType>())
            settings->GuidanceInfoList.push_back({type, 0, "HINT_" + EnumName(type)});
        Root().BindInstance(settings);
        Root().Bind<SoftGuidanceViewController>();
        Root().Bind<SoftGuidanceManager>().Ticked();
    }

    void Start(int decorations) {
        StartDecor();
        for (int i = 0; i < decorations; ++i)
            decorManager->AddNewDecor("I_D2_001");
        hints = Get<SoftGuidanceManager>();
        view = Get<SoftGuidanceViewController>();
        Await(hints->ManualStart({}));
    }

    /// Past the pause, and a frame for the hint's screen to load.
    void WaitForHint() {
        RunFor(2.1);
        Step(3);
    }

    /// The hint shown with one decoration, then pointed at a new node of the pond of that name.
    /// A pond whose one idle hint asks for a grown fish to be released, started with no wait before it.
    void StartWithTheReleaseHint() {
        Root().BindInstance(std::make_shared<FishConfigs>());
        Root().BindInstance(std::make_shared<PondConfigs>());
        Root().Bind<LogEntityPool>();
        settings->GuidanceInfoList = {{SoftGuidanceType::FishToRelease, 0, "HINT_RELEASE"}};
        Start(0);
    }

    /// The one of `fish` that the hint is about, or none.
    Ref<FishEntity> PointedAmong(const std::vector<Ref<FishEntity>>& fish) const {
        for (const Ref<FishEntity>& one : fish)
            if (hints->CurrentGuidanceTransform() &&
                hints->CurrentGuidanceTransform()->IsWithin(one->GetNode()))
                return one;
        return {};
    }

    /// A grown fish of a plain species, fed just now, at `at` in the pond.
    Ref<FishEntity> AddGrownFish(const std::string& guid, Vec2 at) {
        const PlainCarp carp;
        carp.species->time = 600;
        carp.species->speed = 0.5f;
        carp.species->rotSpeed = 1;
        const Ref<FishEntity> fish = AddCarp(guid, at, carp, 3);
        fish->StartUp();
        return fish;
    }

    /// Two grown fish, the second grown up before the hint began or `since`; the camera then looks at the
    /// one not pointed at, with the other beyond the edge.
    void TurnsToTheOtherFishInTheOpen(bool since) {
        StartWithTheReleaseHint();
        std::vector<Ref<FishEntity>> fish{AddGrownFish("first", {-3, -2})};
        if (!since)
            fish.push_back(AddGrownFish("second", {3, -2}));
        WaitForHint();
        ASSERT_TRUE(Showing(SoftGuidanceType::FishToRelease));
        if (since)
            fish.push_back(AddGrownFish("second", {3, -2}));
        const auto pointed = [&] { return PointedAmong(fish); };
        const Ref<FishEntity> first = pointed();
        ASSERT_TRUE(first);
        const Ref<FishEntity> other = first == fish[0] ? fish[1] : fish[0];
        const Vec2 away =
            other->GetNode().Position() + 2.0f * (other->GetNode().Position() - first->GetNode().Position());
        Camera::Main()->GetNode().SetPosition(Vec2(away.x, Camera::Main()->GetNode().Position().y));
        Step(3);
        ASSERT_TRUE(View()->ShowsInTheOpen(*other->SoftGuidanceHooker()));
        EXPECT_EQ(pointed(), other) << "it points at the fish in the open";
        EXPECT_FALSE(hints->ShowsTheWay());
    }

    Ref<Node> HintAtNewNode(const std::string& name) {
        Start(1);
        WaitForHint();
        const Ref<Node> target = Root().CreateNode(name);
        if (View())
            View()->SetSoftGuidancePositionFromWorld(target);
        return target;
    }
    /// The same, with the new node at `screenPoint` on the screen.
    Ref<Node> HintAtNewNode(const std::string& name, Vec2 screenPoint) {
        const Ref<Node> target = HintAtNewNode(name);
        if (!Camera::Main())
            ADD_FAILURE() << "no camera to place " << name << " with";
        else
            target->SetPosition(Camera::Main()->ScreenToWorldPoint(screenPoint));
        return target;
    }

    /// As the decorate menu does: takes a stored decoration and puts it into that slot.
    void PlaceFromInventory(const std::string& slotGUID) {
        const auto record = decorManager->GetDecorObjectsInInventory().front();
        decorManager->RemoveDecorFromInventory(record);
        Await(Slot(slotGUID)->AssignDecorToSlot(record, {}));
        MessagePost::Broadcast(MessageIDs::OnDecorPlaced, Slot(slotGUID));
        Step(2);
    }

    /// The slot that the hint points at, by GUID; empty for none.
    std::string PointedSlot() {
        for (const std::string guid : {"a", "b", "c"})
            if (hints->CurrentGuidanceTransform() &&
                hints->CurrentGuidanceTransform() == Slot(guid)->SoftGuidanceHooker())
                return guid;
        return "";
    }
    std::vector<std::string> CandidateSlots() {
        std::vector<std::string> slots;
        for (const std::string guid : {"a", "b", "c"})
            if (std::ranges::find(hints->CurrentCandidates(), Slot(guid)->SoftGuidanceHooker()) !=
                hints->CurrentCandidates().end())
                slots.push_back(guid);
        return slots;
    }
    bool Showing(SoftGuidanceType type) const {
        return hints->CurrentSoftGuidanceInfo() && hints->CurrentSoftGuidanceInfo()->GuidanceType == type;
    }
    Ref<SoftGuidanceView> View() const { return view->View(); }
    /// Whether something below the node is drawn now, and not faded out.
    /// A hint about a thing beyond a side of the screen, `across` its width (below 0 the left, above 1 the
    /// right) at half its height, with the camera away from the slots of the pond, which the words keep clear
    /// of; none where the hint does not show the way to it.
    Ref<Node> HintBeyondSide(float across) {
        const Ref<Node> target = HintAtNewNode("Far");
        if (!View() || !Camera::Main())
            return {};
        target->Add<Drawn>()->halfSize = {1, 1};
        Camera::Main()->GetNode().SetPosition(Camera::Main()->GetNode().Position() + Vec2{500, 0});
        const Vec2 size = Vec2(Screen::Size());
        target->SetPosition(Camera::Main()->ScreenToWorldPoint({size.x * across, size.y * 0.5f}));
        Step(3);
        return View()->ShowsTheWay() ? target : Ref<Node>();
    }

    /// The hint shown with one decoration, and where the slot "b" is pressed; none without the hint's screen
    /// or a camera.
    Ref<Collider> HintWithPressedSlot() {
        Start(1);
        WaitForHint();
        if (!View() || !Camera::Main())
            return {};
        return Slot("b")->GetNode().Get<Collider>();
    }

    /// Where a rectangle of the pond lies on the screen, through the main camera.
    static Rect OnScreen(const Rect& world) {
        const Vec2 a = Camera::Main()->WorldToScreenPoint(world.min);
        const Vec2 b = Camera::Main()->WorldToScreenPoint(world.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    }

    /// How far apart two rectangles stand; nothing where they meet.
    static float Apart(const Rect& a, const Rect& b) {
        return glm::length(glm::max(glm::max(a.min - b.max, b.min - a.max), Vec2{}));
    }

    static bool Seen(const Node& node) {
        const DisplayList shown = DisplayList::OfStage();
        return std::ranges::any_of(shown.Items(), [&](const DisplayItem& item) {
            return item.graphic && item.node->IsWithin(node) && item.state.tint.a > 0;
        });
    }

    std::shared_ptr<SoftGuidanceSettings> settings = std::make_shared<SoftGuidanceSettings>();
    Ref<SoftGuidanceManager> hints;
    Ref<SoftGuidanceViewController> view;
};

TEST_F(SoftGuidanceTest, HintsRunOnlyWithinTheLevelBandAndWhereNothingForbidsThem) {
    Start(0);
    struct Case {
        int level;
        bool paused;
        std::optional<bool> stepAllows;
        bool available;
    };
    const std::vector<Case> cases{{1, false, {}, true}, {20, false, {}, true},    {21, false, {}, false},
                                  {5, true, {}, false}, {5, false, false, false}, {5, false, true, true}};
    for (const Case& c : cases) {
        Get<PlayerLevelManager>()->SetPlayerLevel(c.level);
        c.paused ? hints->PauseSystem() : hints->ResumeSystem();
        if (c.stepAllows) {
            hints->UpdateTutorialAllowing(*c.stepAllows);
            MessagePost::Broadcast(MessageIDs::OnTutorialStarted, std::string("step"));
        } else {
            MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, std::string("step"));
        }
        EXPECT_EQ(hints->IsSystemAvailable(), c.available) << c.level << " " << c.paused;
    }
}

TEST_F(SoftGuidanceTest, ADecorationHintPointsAtAsManySlotsAsThereAreDecorationsAndFollowsThePlayer) {
    Start(2);
    RunFor(1.9);
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo()) << "not before the pause is over";
    WaitForHint();
    ASSERT_TRUE(Showing(SoftGuidanceType::PlaceDecoration));
    const std::vector<std::string> candidates = CandidateSlots();
    ASSERT_EQ(candidates.size(), 2u);
    const std::string first = PointedSlot();
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(View());
    EXPECT_EQ(View()->GetNode().FindDescendant("Text")->Get<Label>()->Text(), "HINT_PlaceDecoration");

    // The pointed slot is filled: the hint moves to the other candidate.
    PlaceFromInventory(first);
    ASSERT_TRUE(Showing(SoftGuidanceType::PlaceDecoration));
    const std::string second = PointedSlot();
    EXPECT_NE(second, first);
    EXPECT_THAT((std::vector{first, second}), UnorderedElementsAreArray(candidates));

    // The last decoration goes in: the hint ends, and its screen with it.
    PlaceFromInventory(second);
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo());
    EXPECT_FALSE(view->IsLoaded());
}

TEST_F(SoftGuidanceTest, ALockedSpotThatTheCoinsPayForIsPointedAtUntilNoneIsLeftThatTheyPayFor) {
    Start(0);
    for (const std::string guid : {"b", "c"})
        *Slot(guid)->FieldAddress<std::string>("unlockCost") = "SC|5";
    Save().userData.softC = 5;
    WaitForHint();
    ASSERT_TRUE(Showing(SoftGuidanceType::UnlockDecorSlot));
    EXPECT_THAT(CandidateSlots(), UnorderedElementsAreArray({"b", "c"}));
    std::string pointed = PointedSlot();
    ASSERT_FALSE(pointed.empty());

    // The pointed one far beyond the edge, the other in view: "this spot" is the one in view, not the way
    // to the one out of sight.
    const std::string other = pointed == "b" ? "c" : "b";
    Slot(pointed)->GetNode().SetPosition(Slot(pointed)->GetNode().Position() + Vec2(60, 0));
    Step(3);
    ASSERT_TRUE(View()->ShowsInTheOpen(*Slot(other)->SoftGuidanceHooker()));
    EXPECT_EQ(PointedSlot(), other);
    EXPECT_FALSE(hints->ShowsTheWay());
    pointed = PointedSlot();

    // Paying for the pointed one leaves nothing for the other: the hint ends, rather than moving to it.
    Save().userData.softC = 0;
    decorManager->MarkDecorSlotDataUnlocked(pointed);
    Step(2);
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo());
    EXPECT_FALSE(view->IsLoaded());
}

TEST_F(SoftGuidanceTest, TheLastDecorationPlacedElsewhereEndsTheHintInsteadOfLeavingItOnAnEmptySlot) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(Showing(SoftGuidanceType::PlaceDecoration));
    const std::vector<std::string> candidates = CandidateSlots();
    ASSERT_EQ(candidates.size(), 1u);
    const std::string other = candidates[0] == "a" ? "b" : "a";

    PlaceFromInventory(other);
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo());
    EXPECT_TRUE(hints->CurrentCandidates().empty());
}

TEST_F(SoftGuidanceTest, EveryTutorialStepRemovesTheHintAndStartsThePauseAgain) {
    Start(2);
    WaitForHint();
    ASSERT_TRUE(hints->CurrentSoftGuidanceInfo());

    hints->UpdateTutorialAllowing(true);
    MessagePost::Broadcast(MessageIDs::OnTutorialStarted, std::string("step"));
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo());
    RunFor(1.9);
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo());
    WaitForHint();
    EXPECT_TRUE(Showing(SoftGuidanceType::PlaceDecoration)) << "the step allows hints";

    hints->UpdateTutorialAllowing(false);
    MessagePost::Broadcast(MessageIDs::OnTutorialStarted, std::string("strict"));
    WaitForHint();
    WaitForHint();
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo()) << "the step does not";
}

TEST_F(SoftGuidanceTest, AKindThatIsNotListedOrHasNothingToPointAtIsPassedOver) {
    settings->GuidanceInfoList = {{SoftGuidanceType::EggToHatch, 0, "HINT_EGG"},
                                  {SoftGuidanceType::ClaimMission, 1, "HINT_MISSION"}};
    Start(2);
    WaitForHint();
    EXPECT_FALSE(hints->CurrentSoftGuidanceInfo()) << "no egg, no mission, and decorations are not listed";
}

TEST_F(SoftGuidanceTest, AHiddenHintStaysHiddenWhileItFollowsItsTarget) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    const Ref<Node> hint = View()->GetNode().Find("Hint");
    EXPECT_TRUE(hint->IsActive());

    view->SetVisibility(false);
    Step(3);
    EXPECT_FALSE(hint->IsActive()) << "the missions menu, the book or the HUD toggler has hidden it";
    view->SetVisibility(true);
    Step(2);
    EXPECT_TRUE(hint->IsActive());
}

// A thing of the pond that has gone, as a fish that has swum out of the pond once released, leaves the hint
// nothing to point at: it had stayed where it last stood, its tail at the empty water.
TEST_F(SoftGuidanceTest, AHintWhoseThingHasGoneWaitsUnseen) {
    const Ref<Node> target = HintAtNewNode("Gone", Vec2(Screen::Size()) / 2.0f);
    ASSERT_TRUE(View());
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    Step(3);
    ASSERT_TRUE(Seen(*words));
    target->Destroy();
    Step(3);
    EXPECT_FALSE(Seen(*words));
}

// A grown fish that the idle hint asks the player to release comes to rest for a few seconds while it is in
// sight, so that a finger can catch it, and swims at its own pace after them, or once it is out of sight,
// where no one reaches for it; back in sight, it is held again.
TEST_F(SoftGuidanceTest, AFishThatTheHintAsksForHoldsItsPlaceWhileItIsInSight) {
    StartWithTheReleaseHint();
    const Ref<FishEntity> fish = AddGrownFish("grown", {0, -2});
    ASSERT_TRUE(fish->Data()->Mature());

    WaitForHint();
    ASSERT_TRUE(Showing(SoftGuidanceType::FishToRelease));
    ASSERT_TRUE(hints->CurrentGuidanceTransform() &&
                hints->CurrentGuidanceTransform()->IsWithin(fish->GetNode()));
    RunFor(FishEntityMovement::HOLD_SECONDS + 0.1);
    EXPECT_EQ(fish->Movement()->Pace(), 0) << "held while in sight";

    // Far beyond the edge of the view, where the hint shows only its arrow.
    const Vec2 inView = Camera::Main()->GetNode().Position();
    Camera::Main()->GetNode().SetPosition(inView + Vec2(200, 0));
    RunFor(FishEntityMovement::HOLD_SECONDS + 0.1);
    EXPECT_TRUE(hints->CurrentGuidanceTransform()) << "the hint still asks for it";
    EXPECT_EQ(fish->Movement()->Pace(), 1) << "out of sight it swims on";

    // Behind a bar of the HUD no finger reaches it either: it swims on there, out again, as the hint waits.
    AddContent("scenes/TopBar.xml", R"(<Node from="Screen" order="10">
        <Node name="TopBar" anchor="top" size="1920 160" pos="0 -80"><KeepClear margin="0"/></Node></Node>)");
    const Ref<Scene> bar = stage->Load("TopBar");
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 underBar = Camera::Main()->ScreenToWorldPoint(
        {Screen::Size().x / 2.0f, static_cast<float>(Screen::Size().y) - 60 * scale});
    Camera::Main()->GetNode().SetPosition(inView + fish->GetNode().Position() - underBar);
    RunFor(FishEntityMovement::HOLD_SECONDS + 0.1);
    EXPECT_TRUE(hints->ShowsTheWay());
    EXPECT_EQ(fish->Movement()->Pace(), 1) << "behind the HUD it swims on";
    Await(Stage::UnloadAsync(bar));

    // Back in sight it is held again, though not for good: the player may reach for something beneath it.
    Camera::Main()->GetNode().SetPosition(inView);
    RunFor(FishEntityMovement::HOLD_SECONDS + 0.1);
    EXPECT_EQ(fish->Movement()->Pace(), 0) << "held again";
    RunFor(FishEntityMovement::IDLE_HINT_HOLD_SECONDS);
    EXPECT_TRUE(hints->CurrentGuidanceTransform());
    EXPECT_EQ(fish->Movement()->Pace(), 1) << "it swims on after a few seconds";
}

// "All grown up. Tap to release" pointed the way to a grown fish out of sight while another stood in the
// open: it turns to the one in the open, as any will do.
// Two grown fish, the second grown up before the hint began or since: once the camera looks at the one not
// pointed at, with the other beyond the edge, the hint points at the one in the open.
TEST_F(SoftGuidanceTest, AHintOfAGrownFishOutOfSightTurnsToAnotherInTheOpen) {
    TurnsToTheOtherFishInTheOpen(false);
}

TEST_F(SoftGuidanceTest, AHintOfAGrownFishOutOfSightTurnsToOneThatHasGrownUpSince) {
    TurnsToTheOtherFishInTheOpen(true);
}

// A grown fish on the screen wholly behind a bar of the HUD, beyond an edge that the HUD covers, or behind a
// toast along the top that lets a press through to it, swims into the open by itself before long: the hint
// waits unseen until it does, or the toast goes. The arrow had stopped short of the bar, the HUD or the
// toast, and pointed up into a counter or a mission's banner as if that were what to tap. What asks whether
// the fish is pointed at hears that it is not, so that it swims on. Beyond the edge, the way to it is shown.
// A hint that shows the way to a fish beyond the edge turns to one in reach behind the toast.
TEST_F(SoftGuidanceTest, AGrownFishBehindTheHudOrAToastIsWaitedForRatherThanShownTheWay) {
    StartWithTheReleaseHint();
    const std::vector<Ref<FishEntity>> fish{AddGrownFish("a", {-3, -2}), AddGrownFish("b", {3, -2})};
    WaitForHint();
    ASSERT_TRUE(View());
    const auto pointed = [&] { return PointedAmong(fish); };
    const Ref<FishEntity> first = pointed();
    ASSERT_TRUE(first);
    const Ref<FishEntity> other = first == fish[0] ? fish[1] : fish[0];
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Vec2 beyond =
        Camera::Main()->ScreenToWorldPoint({3.0f * Screen::Size().x, Screen::Size().y / 2.0f});
    // Along the top, over a third of the screen, with the one fish at its middle and the other beyond the
    // edge.
    const auto cover = [&](bool blocks, const Ref<FishEntity>& behind) {
        AddContent("scenes/Over.xml", fmt::format(R"(<Node from="Screen" order="10">
            <Node name="Over" anchor="top" size="400 300"><Image blocks="{}"/><KeepClear margin="0"/>
            </Node></Node>)",
                                                  blocks));
        const Ref<Scene> over = stage->Load("Over");
        behind->GetNode().SetPosition(
            Camera::Main()->ScreenToWorldPoint(over->FindNode("Over")->WorldRect().Centre()));
        (behind == first ? other : first)->GetNode().SetPosition(beyond);
        return over;
    };

    // Behind what takes the press and what lets it through alike, the hint waits unseen.
    const auto waitsUnseen = [&](const char* behind) {
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            ASSERT_FALSE(Seen(*arrow)) << "no arrow up into " << behind << ", " << frame;
            ASSERT_FALSE(Seen(*words)) << behind << ", " << frame;
        }
        EXPECT_EQ(pointed(), first) << behind;
        EXPECT_TRUE(hints->ShowsTheWay()) << "what asks whether the fish is pointed at hears that it is not";
    };
    const Ref<Scene> bar = cover(true, first);
    waitsUnseen("the bar");
    // Beyond the edge, over the bar, the way to it is shown.
    first->GetNode().SetPosition(beyond);
    Step(3);
    EXPECT_EQ(pointed(), first);
    EXPECT_TRUE(Seen(*arrow)) << "the way to it beyond the edge";
    EXPECT_TRUE(Seen(*words));
    Await(Stage::UnloadAsync(bar));
    // Far above the screen, beyond a strip of the HUD across the whole of the top edge that leaves the arrow
    // none of it open: it stood short of the strip, pointing at it.
    AddContent("scenes/Strip.xml", R"(<Node from="Screen" order="10">
        <Node name="Strip" anchor="top" size="4000 80" pos="0 -40"><KeepClear margin="0"/></Node></Node>)");
    const Ref<Scene> strip = stage->Load("Strip");
    first->GetNode().SetPosition(
        Camera::Main()->ScreenToWorldPoint({Screen::Size().x / 2.0f, 3.0f * Screen::Size().y}));
    waitsUnseen("the strip");
    Await(Stage::UnloadAsync(strip));

    const Ref<Scene> toast = cover(false, first);
    waitsUnseen("the toast");

    // With the fish pointed at beyond the edge, and the other behind the toast, the hint turns to that one.
    first->GetNode().SetPosition(beyond);
    other->GetNode().SetPosition(
        Camera::Main()->ScreenToWorldPoint(toast->FindNode("Over")->WorldRect().Centre()));
    Step(3);
    EXPECT_EQ(pointed(), other);
    EXPECT_FALSE(Seen(*arrow));

    Await(Stage::UnloadAsync(toast));
    Step(3);
    EXPECT_FALSE(View()->ShowsTheWay()) << "the toast gone, the fish is pointed at";
    EXPECT_TRUE(Seen(*words));
}

/// The idle hints with the pond's camera, which brings a thing that a hint turns to clear of the HUD before
/// the hint shows it.
class SoftGuidanceCameraTest : public WithPondCamera<SoftGuidanceTest> {};

// A hint that turned to a second grown fish waited for the camera to bring that one clear, while it still
// showed the way to the first: it turned again, to a third in the open, and showed that one at once. Then the
// camera came to rest and the wait placed the hint at the second, which the hint no longer asked for: the
// player released that fish, and the hint stayed on at the empty water where it had been. Meanwhile the
// hint shows nothing; then it shows what it asks for.
TEST_F(SoftGuidanceCameraTest, AHintThatWaitsForTheCameraShowsOnlyWhatItStillAsksFor) {
    StartWithTheReleaseHint();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    Get<GlobalEntitySpawner>()->RegisterCameraController(camera);
    Step(2);
    AddContent("scenes/TopBar.xml", R"(<Node from="Screen" order="10">
        <Node name="TopBar" anchor="top" size="1920 160" pos="0 -80"><KeepClear margin="0"/></Node></Node>)");
    const Ref<Scene> bar = stage->Load("TopBar");
    const Vec2 size = Vec2(Screen::Size());
    const auto at = [](Vec2 screenPoint) { return Camera::Main()->ScreenToWorldPoint(screenPoint); };
    const Ref<FishEntity> first = AddGrownFish("first", at({3 * size.x, size.y / 2}));
    WaitForHint();
    ASSERT_TRUE(View());
    ASSERT_TRUE(View()->ShowsTheWay());
    ASSERT_EQ(hints->CurrentGuidanceTransform(), first->SoftGuidanceHooker());

    // The second with its point just behind the bar, the rest of it below in the open.
    const Rect drawnBar = bar->FindNode("TopBar")->WorldRect();
    const Ref<FishEntity> second = AddGrownFish("second", at({size.x / 2, drawnBar.min.y + 4}));
    Step();
    ASSERT_EQ(hints->CurrentGuidanceTransform(), second->SoftGuidanceHooker());
    ASSERT_TRUE(camera->IsMovingOnItsOwn()) << "the camera brings it clear";
    const Ref<FishEntity> third = AddGrownFish("third", at({size.x / 4, size.y / 2}));
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    // Each frame, what shows is what the hint asks for, or nothing: not the first, nor the second once it has
    // turned to another.
    for (int frame = 0; camera->IsMovingOnItsOwn(); ++frame) {
        Step();
        if (Seen(*words) || Seen(*arrow))
            ASSERT_EQ(view->HintedThing(), hints->CurrentGuidanceTransform()) << frame;
    }
    Step(3);
    ASSERT_TRUE(view->HintedThing());
    EXPECT_EQ(view->HintedThing(), hints->CurrentGuidanceTransform())
        << "what it follows is what it asks for";
    EXPECT_TRUE(Seen(*words));
}

TEST_F(SoftGuidanceTest, ATargetOutOfSightGetsAnArrowAtTheEdgeThatPointsTheWay) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> target = Root().CreateNode("Far");
    View()->SetSoftGuidancePositionFromWorld(target);

    struct Case {
        Vec2 where;
        bool shown;
        float rotation;
    };
    for (const Case& c :
         std::vector<Case>{{{0, -2}, false, 0}, {{0, 100}, true, 180}, {{300, 0}, true, 90}}) {
        target->SetPosition(c.where);
        Step(1);
        ASSERT_EQ(arrow->IsActive(), c.shown) << c.where.y;
        if (c.shown)
            EXPECT_NEAR(std::fmod(arrow->LocalRotation() + 360, 360), c.rotation, 0.01) << c.where.x;
    }
    // Straight above: the arrow stands its inset below the top of the safe area, on the middle line.
    target->SetPosition({0, 100});
    Step(1);
    const Rect safe = View()->GetNode().FindDescendant("SafeArea")->WorldRect();
    EXPECT_NEAR(arrow->Position().x, safe.Centre().x, 1);
    EXPECT_LT(arrow->Position().y, safe.max.y);
    EXPECT_GT(arrow->Position().y, safe.max.y - 120);
}

// The arrow at the edge steps along it off a thing that raises its arrow to be pressed there, as a festival
// chest at the side of the view: the view no longer moves for the arrow, and it stood over the chest.
TEST_F(SoftGuidanceTest, TheArrowAtTheEdgeStepsOffAThingThatRaisesItsArrow) {
    const Ref<Node> target = HintAtNewNode("Far");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    target->SetPosition(camera.GetNode().Position() + Vec2{300, 0});
    Step(2);
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    ASSERT_TRUE(arrow->IsActive());
    const Rect alone = arrow->WorldRect();

    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->SetPosition(camera.ScreenToWorldPoint(alone.Centre() - Vec2{0, 20}));
    const Ref<Node> raised = chest->CreateChild("Pointer");
    raised->SetLocalPosition({0, 0.5f});
    raised->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    const Ref<RaisedArrow> raising = raised->Add<RaisedArrow>();
    Step(3);
    const Rect area = camera.WorldToScreen().Bounds(*raising->AreaWithThing());
    ASSERT_TRUE(area.Overlaps(alone)) << "in the arrow's way";
    EXPECT_TRUE(arrow->IsActive());
    const Rect now = arrow->WorldRect();
    const Rect both = now.Intersection(area);
    EXPECT_TRUE(both.IsEmpty() || both.Width() < 1 || both.Height() < 1);
    EXPECT_GT(now.Centre().x, Screen::Size().x * 0.75f) << "still at the side that it points out of";
}

// A thing beyond a side of the screen whose way there crosses a button by the edge, as the camera's at the
// foot of the left side: the arrow stood before the button, turned down at it. It stands at the nearest
// stretch of that side left open, pointing out across it.
TEST_F(SoftGuidanceTest, TheArrowAtTheEdgeStandsClearOfAButtonOnItsWayThere) {
    const Ref<Node> target = HintAtNewNode("Low");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 size = Vec2(Screen::Size());
    const Rect button{{0, 0}, {60 * scale, 0.3f * size.y}};
    const Vec2 at = (button.Centre() - size / 2.0f) / scale;
    AddContent("scenes/SideButton.xml",
               fmt::format(R"(<Node from="Screen" order="10">
        <Node name="SideButton" size="{} {}" pos="{} {}"><KeepClear margin="0"/></Node></Node>)",
                           button.Width() / scale, button.Height() / scale, at.x, at.y));
    const Ref<Scene> shown = stage->Load("SideButton");
    // Beyond the left side, low: the way from the middle leaves the screen across the button.
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({-0.25f * size.x, 0.1f * size.y}));
    Step(3);
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    ASSERT_TRUE(arrow->IsActiveInHierarchy());
    const Rect drawn = shown->FindNode("SideButton")->WorldRect();
    const Rect both = arrow->WorldRect().Intersection(drawn);
    EXPECT_TRUE(both.IsEmpty() || both.Width() < 1 || both.Height() < 1) << "clear of the button";
    EXPECT_LT(arrow->WorldRect().Centre().x, 0.1f * size.x) << "at the side, not before the button";
    EXPECT_GT(arrow->WorldRect().min.y, drawn.max.y) << "above the button";
    EXPECT_NEAR(std::fmod(arrow->LocalRotation() + 360, 360), 270, 0.5) << "pointing out across the side";
}

// A thing behind the HUD cannot be pressed where it is: the hint shows the way to it with the arrow, which
// stops short of the HUD, as for a thing out of sight, and its words stand clear of both. Out in the water
// again, the thing is pointed at once more.
TEST_F(SoftGuidanceTest, AThingBehindTheHudIsShownTheWayAsIfItWereOutOfSight) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    AddContent("scenes/TopBar.xml", R"(<Node from="Screen" order="10">
        <Node name="TopBar" anchor="top" size="1200 160" pos="0 -80"><KeepClear margin="0"/></Node></Node>)");
    stage->Load("TopBar");
    const Ref<Node> target = Root().CreateNode("Hidden");
    View()->SetSoftGuidancePositionFromWorld(target);
    Step(2);
    const Rect bar = stage->Scenes().back()->FindNode("TopBar")->WorldRect();
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const auto clear = [](const Rect& a, const Rect& b) {
        const Rect both = a.Intersection(b);
        return both.IsEmpty() || both.Width() < 1 || both.Height() < 1;
    };
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;

    struct Case {
        const char* where;
        Vec2 point;
    };
    // Behind the bar, and far above the screen beyond it: the way up lies through the bar either way.
    for (const Case& c : {Case{"behind the bar", {middle.x, bar.Centre().y}},
                          Case{"above the screen", {middle.x, bar.max.y + 2000}}}) {
        SCOPED_TRACE(c.where);
        target->SetPosition(Camera::Main()->ScreenToWorldPoint(c.point));
        Step(2);
        EXPECT_TRUE(View()->ShowsTheWay());
        ASSERT_TRUE(arrow->IsActiveInHierarchy());
        EXPECT_NEAR(std::fmod(arrow->LocalRotation() + 360, 360), 180, 0.5) << "it points up, the way to it";
        EXPECT_TRUE(clear(arrow->WorldRect(), bar)) << "the arrow stands in the open water";
        EXPECT_FALSE(View()->AimPoint()) << "nothing at the hint's point can be pressed";
        ASSERT_TRUE(words->IsActiveInHierarchy()) << "the words still tell what to do";
        EXPECT_TRUE(clear(words->WorldRect(), bar));
        EXPECT_TRUE(clear(words->WorldRect(), arrow->WorldRect())) << "the words leave their arrow uncovered";
    }

    target->SetPosition(Camera::Main()->ScreenToWorldPoint(middle));
    Step(2);
    EXPECT_FALSE(View()->ShowsTheWay());
    EXPECT_FALSE(arrow->IsActiveInHierarchy());
    ASSERT_TRUE(View()->AimPoint());
    EXPECT_LT(glm::distance(*View()->AimPoint(), middle), 1.0f);
}

// A thing whose point lies behind the HUD, but whose upper part shows above it, as a pot's below the shop's
// button, is pointed at where it shows, as a tap there reaches it; once all of it is behind, the arrow at the
// edge shows the way as before.
TEST_F(SoftGuidanceTest, AThingWhosePointIsBehindTheHudIsPointedAtWhereItShows) {
    const Ref<Collider> pressed = HintWithPressedSlot();
    ASSERT_TRUE(pressed);
    const Ref<DecorSlotEntity> slot = Slot("b");
    const Rect area = OnScreen(pressed->Bounds());
    // A bar of the HUD up from the foot of the screen over seven tenths of the slot, its point among them.
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 half = Vec2(Screen::Size()) / 2.0f;
    const Rect bar{{area.Centre().x - 150, 0}, {area.Centre().x + 150, area.min.y + 0.7f * area.Height()}};
    const Vec2 at = (bar.Centre() - half) / scale;
    AddContent("scenes/BottomBar.xml", fmt::format(R"(<Node from="Screen" order="10">
        <Node name="BottomBar" size="{} {}" pos="{} {}"><KeepClear margin="0"/></Node></Node>)",
                                                   bar.Width() / scale, bar.Height() / scale, at.x, at.y));
    stage->Load("BottomBar");
    View()->SetSoftGuidancePositionFromWorld(slot->SoftGuidanceHooker());
    Step(3);
    const Rect drawnBar = stage->Scenes().back()->FindNode("BottomBar")->WorldRect();
    ASSERT_TRUE(drawnBar.Contains(Camera::Main()->WorldToScreenPoint(slot->SoftGuidanceHooker()->Position())))
        << "the slot's point is behind the bar";

    EXPECT_FALSE(View()->ShowsTheWay()) << "no arrow at the edge for a thing in sight";
    ASSERT_TRUE(View()->AimPoint());
    EXPECT_GT(View()->AimPoint()->y, drawnBar.max.y) << "pointed at above the bar, where it shows";
    ASSERT_TRUE(View()->AimWorldPoint());
    EXPECT_TRUE(pressed->Contains(*View()->AimWorldPoint())) << "where a tap reaches the slot";

    // Lowered wholly behind the bar, it is shown the way to.
    slot->GetNode().SetPosition(slot->GetNode().Position() - Vec2{0, 1.2f * pressed->Bounds().Height()});
    Step(3);
    ASSERT_TRUE(drawnBar.Contains(OnScreen(pressed->Bounds()).Centre()));
    EXPECT_TRUE(View()->ShowsTheWay());
    EXPECT_FALSE(View()->AimPoint());
}

// A thing whose point lies behind the HUD, and of which only a strip beside it shows, is pointed at there,
// where the player sees it and reaches it with a tap: a strip in the margin that the hints keep from the
// edge, as a grown fish's face beside the offer's icon, and one in the middle of the screen while a hub's
// panel is open, whose blocker only closes the panel at a tap, as the pot in the corner while a fish's panel
// opened. The arrow had shown the way to each, pointing at the HUD.
TEST_F(SoftGuidanceTest, AThingThatShowsOnlyBesideTheHudIsPointedAtWhereItShows) {
    const Ref<Collider> pressed = HintWithPressedSlot();
    ASSERT_TRUE(pressed);
    const Ref<DecorSlotEntity> slot = Slot("b");
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const float reach = FingertipArea::FingertipPixels() / 4;
    AddContent("scenes/Hub.xml", R"(<Node from="Screen" order="11"><BlockingHub blocker="#Blocker"/>
        <Node name="Blocker" anchor="fill"><Button/></Node></Node>)");

    struct Case {
        const char* where;
        /// Where on the screen the first of the places tried across the slot stands.
        float strip;
        bool hubOpen;
    };
    // By the edge, within a fingertip of the margin's inner edge, half of the fingertip about it out in the
    // margin of 40 units.
    for (const Case& c : {Case{"by the edge", 40 * scale + reach / 2, false},
                          Case{"while a hub's panel is open", Screen::Size().x / 2.0f, true}}) {
        SCOPED_TRACE(c.where);
        Rect area = OnScreen(pressed->Bounds());
        const Vec2 shift{area.min.x + 0.1f * area.Width() - c.strip, 0};
        Camera::Main()->GetNode().SetPosition(Camera::Main()->GetNode().Position() +
                                              Camera::Main()->ScreenToWorldPoint(shift) -
                                              Camera::Main()->ScreenToWorldPoint({}));
        area = OnScreen(pressed->Bounds());
        ASSERT_NEAR(area.min.x + 0.1f * area.Width(), c.strip, 1);
        // A block of the HUD up from the foot of the screen over the rest of the slot, its point among it.
        const Rect block{{c.strip + reach + 2, 0}, {area.max.x + 50, area.max.y + 50}};
        const Vec2 at = (block.Centre() - Vec2(Screen::Size()) / 2.0f) / scale;
        const std::string name = c.hubOpen ? "BlockBesideHub" : "BlockByEdge";
        AddContent("scenes/" + name + ".xml",
                   fmt::format(R"(<Node from="Screen" order="10">
            <Node name="Block" size="{} {}" pos="{} {}"><KeepClear margin="0"/></Node></Node>)",
                               block.Width() / scale, block.Height() / scale, at.x, at.y));
        const Ref<Scene> shown = stage->Load(name);
        const Ref<Scene> hub = c.hubOpen ? stage->Load("Hub") : Ref<Scene>();
        View()->SetSoftGuidancePositionFromWorld(slot->SoftGuidanceHooker());
        Step(3);
        const Rect drawnBlock = shown->FindNode("Block")->WorldRect();
        ASSERT_TRUE(
            drawnBlock.Contains(Camera::Main()->WorldToScreenPoint(slot->SoftGuidanceHooker()->Position())))
            << "the slot's point is behind the HUD";

        EXPECT_FALSE(View()->ShowsTheWay()) << "no arrow for a thing in sight";
        ASSERT_TRUE(View()->AimWorldPoint());
        EXPECT_TRUE(pressed->Contains(*View()->AimWorldPoint())) << "where a tap reaches the slot";
        EXPECT_LT(Camera::Main()->WorldToScreenPoint(*View()->AimWorldPoint()).x, drawnBlock.min.x)
            << "pointed at in the strip that shows";
        if (hub)
            Await(Stage::UnloadAsync(hub));
        Await(Stage::UnloadAsync(shown));
    }
}

// The arrow at the edge leaves uncovered a hub's panel that the player has open, as a pot's, as it does the
// HUD. Stepped back short of the panel, it pointed into it: the hint waits unseen instead.
TEST_F(SoftGuidanceTest, TheArrowAtTheEdgeLeavesAnOpenPanelUncovered) {
    const Ref<Node> target = HintAtNewNode("FarLeft");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Vec2 half = Vec2(Screen::Size()) / 2.0f;
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({-2000, half.y}));
    Step(2);
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    ASSERT_TRUE(arrow->IsActiveInHierarchy());
    const Rect alone = arrow->WorldRect();

    // A hub's panel where the arrow stood.
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 at = (alone.Centre() - half) / scale;
    AddContent("scenes/HubPanel.xml", fmt::format(R"(<Node from="Screen" order="30">
        <Node name="HubPanel" size="300 300" pos="{} {}"><KeepClear margin="0"/></Node></Node>)",
                                                  at.x, at.y));
    stage->Load("HubPanel");
    const Ref<Node> panel = stage->Scenes().back()->FindNode("HubPanel");
    panel->Add<EntityStatusPanel>();
    Step(3);
    const auto clear = [](const Rect& a, const Rect& b) {
        const Rect both = a.Intersection(b);
        return both.IsEmpty() || both.Width() < 4 || both.Height() < 4;
    };
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        if (View()->ShowsTheWay())
            ASSERT_TRUE(clear(arrow->WorldRect(), panel->WorldRect())) << frame;
        const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
        if (words->IsActiveInHierarchy())
            ASSERT_TRUE(clear(words->WorldRect(), panel->WorldRect())) << frame;
    }
    EXPECT_FALSE(arrow->IsActiveInHierarchy()) << "the panel lies across its way";
}

// The frame of a hub's open panel reaches past the rectangle that it keeps clear, and takes presses as the
// rest of it does. A thing just below the panel, under its frame, is under the panel: the hint waits unseen,
// as for a thing under the panel itself. A frame that only reaches the edge of a fingertip there leaves the
// thing to be pointed at.
TEST_F(SoftGuidanceTest, AThingUnderTheFrameOfAnOpenPanelIsUnderThePanel) {
    const Vec2 half = Vec2(Screen::Size()) / 2.0f;
    const Ref<Node> target = HintAtNewNode("BelowThePanel", half);
    ASSERT_TRUE(View());
    Step(2);
    const Ref<Node> hint = View()->GetNode().Find("Hint");
    ASSERT_TRUE(hint->IsActiveInHierarchy());

    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    struct Case {
        const char* frame;
        float reachesBelow; // past the panel's foot, in the units of the design
        bool hidden;
    };
    // The panel's foot stands 10 units above the thing's point.
    for (const Case& each : {Case{"reaching past the point", 40, true}, Case{"short of it", 5, false}}) {
        SCOPED_TRACE(each.frame);
        const float panelFoot = half.y + 10 * scale;
        const Vec2 at = (Vec2{half.x, panelFoot + 50 * scale} - half) / scale;
        const std::string name = fmt::format("FramedPanel{}", each.reachesBelow);
        AddContent("scenes/" + name + ".xml", fmt::format(R"(<Node from="Screen" order="30">
            <Node name="Panel" size="300 100" pos="{} {}"><KeepClear margin="0"/>
                <Node name="Frame" size="320 {}"><Image blocks="true"/></Node></Node></Node>)",
                                                          at.x, at.y, 100 + 2 * each.reachesBelow));
        const Ref<Scene> scene = stage->Load(name);
        const Ref<Node> panel = scene->FindNode("Panel");
        panel->Add<EntityStatusPanel>();
        Step(3);
        ASSERT_FALSE(panel->WorldRect().Contains(half)) << "the thing's point lies below the panel itself";
        ASSERT_EQ(scene->FindNode("Frame")->WorldRect().Contains(half), each.hidden);
        EXPECT_EQ(!hint->IsActiveInHierarchy(), each.hidden);
        EXPECT_EQ(!View()->AimPoint(), each.hidden);

        Await(Stage::UnloadAsync(scene));
        Step(3);
        EXPECT_TRUE(hint->IsActiveInHierarchy()) << "there again once the panel has closed";
    }
}

// A popup over a dimmer of its own is a screen of its own: the hint of the pond behind it waits unseen, arrow
// and all, rather than peep out from under it, and is there again once the popup has closed.
TEST_F(SoftGuidanceTest, AHintWaitsUnseenBehindAPopupUntilItCloses) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    const Ref<Node> target = Root().CreateNode("Far");
    target->SetPosition({300, 0});
    View()->SetSoftGuidancePositionFromWorld(target);
    Step(2);
    const Ref<Node> hint = View()->GetNode().Find("Hint");
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    ASSERT_TRUE(hint->IsActive());
    ASSERT_TRUE(arrow->IsActive());

    // A popup over everything, and the book and its pages, which were sorted with the hint's screen: loaded
    // after it, a page lay beneath the hint.
    for (const int order : {30, 24, 22}) {
        SCOPED_TRACE(order);
        const std::string name = fmt::format("APopup{}", order);
        AddContent(
            "scenes/" + name + ".xml",
            fmt::format(R"(<Node from="Screen" order="{}"><Node name="Dim" from="Dimmer"/></Node>)", order));
        const Ref<Scene> popup = stage->Load(name);
        Step(2);
        EXPECT_FALSE(hint->IsActive());
        EXPECT_FALSE(arrow->IsActive());
        EXPECT_FALSE(View()->AimPoint());

        Await(Stage::UnloadAsync(popup));
        Step(2);
        EXPECT_TRUE(hint->IsActive());
        EXPECT_TRUE(arrow->IsActive());
    }
}

// The words of the hint that points at the pot's panel keep clear of the hungry fish that the food is to be
// dragged to, as of the panel itself.
TEST_F(SoftGuidanceTest, TheWordsOfAHintKeepClearOfTheOtherThingsItTellsOf) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    View()->SetSoftGuidancePositionFromCanvas(middle);
    Step(2);
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Rect alone = words->WorldRect();

    // A fish where the words stood.
    const Ref<Node> fish = Root().CreateNode("Hungry");
    fish->SetPosition(Camera::Main()->ScreenToWorldPoint(alone.Centre()));
    fish->Add<Drawn>()->halfSize = {0.8f, 0.5f};
    const Rect drawn =
        Rect::FromCentre(Camera::Main()->WorldToScreenPoint(fish->Position() - Vec2{0.8f, 0.5f}), Vec2{})
            .Including(Camera::Main()->WorldToScreenPoint(fish->Position() + Vec2{0.8f, 0.5f}));
    ASSERT_TRUE(drawn.Overlaps(alone));
    view->SetThingsAbout({fish});
    Step(2);
    EXPECT_TRUE(words->WorldRect().Intersection(drawn).IsEmpty());
    EXPECT_TRUE(words->IsActiveInHierarchy());

    // Once it has been fed, it is no longer one of them, and the words stand where they stood at first.
    view->SetThingsAbout({});
    Step(2);
    EXPECT_LT(glm::distance(View()->GetNode().Find("Hint")->Position(), middle), 0.5f);
}

// The words of a hint stood over a chest beside the thing that they were about, where a tap meant for the
// chest reached nothing: they leave uncovered what else of the pond takes a press, but not what takes none.
TEST_F(SoftGuidanceTest, TheWordsOfAHintLeaveUncoveredWhatElseOfThePondThePlayerMayPress) {
    const Ref<Node> target = HintAtNewNode("Shell");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    target->SetPosition(camera.ScreenToWorldPoint(Vec2(Screen::Size()) / 2.0f));
    Step(2);
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Rect alone = words->WorldRect();
    const auto onScreen = [&camera](const Rect& world) {
        return Rect::FromCentre(camera.WorldToScreenPoint(world.min), Vec2{})
            .Including(camera.WorldToScreenPoint(world.max));
    };

    struct Case {
        const char* what;
        bool pressed;
    };
    for (const Case& c : {Case{"Chest", true}, Case{"Stone", false}}) {
        SCOPED_TRACE(c.what);
        const Ref<Node> thing = Root().CreateNode(c.what);
        thing->SetPosition(camera.ScreenToWorldPoint(alone.Centre()));
        thing->Add<SceneEntity>();
        const Ref<BoxCollider> box = thing->Add<BoxCollider>();
        box->SetSize({1, 0.6f});
        if (c.pressed)
            thing->Add<PointerTrigger>();
        Step(3);
        const Rect area = onScreen(box->Bounds());
        ASSERT_TRUE(area.Overlaps(alone));
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            ASSERT_TRUE(words->IsActiveInHierarchy()) << frame;
            ASSERT_EQ(words->WorldRect().Intersection(area).IsEmpty(), c.pressed) << frame;
        }
        thing->Destroy();
        Step(2);
    }
}

// Two hungry fish sat right beside the pot, waiting for food, with the guide's panel below and the counters
// above: no place was clear of the whole of the pot and of both fish, and the hint waited unseen for room
// that never opened, as the fish never moved. The words show, leaving the middles of the pot and of the fish
// uncovered, clear of the panel, the counters and the other things to press.
TEST_F(SoftGuidanceTest, WordsWithNoRoomClearOfTheWholeOfWhatTheyTellOfLeaveItsMiddlesUncovered) {
    const Ref<Node> pot = HintAtNewNode("Pot");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    // Away from the slots of the pond.
    camera.GetNode().SetPosition(camera.GetNode().Position() + Vec2{500, 0});
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const float perPixel = glm::distance(camera.ScreenToWorldPoint({}), camera.ScreenToWorldPoint({1, 0}));
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    // In units of the design about the middle of the screen, where the words are 480 by 100 and bounce 30
    // each way: 330 units of water between her panel and the counters, too little above the pot or below it.
    const auto world = [&](Vec2 design) { return camera.ScreenToWorldPoint(middle + design * scale); };
    const Vec2 half = middle / scale;
    AddContent("scenes/PanelAndCounters.xml", fmt::format(R"(<Node from="Screen" order="10">
        <Node name="Counters" size="{} {}" pos="0 {}"><KeepClear margin="0"/></Node>
        <Node name="Panel" size="{} {}" pos="0 {}"><KeepClear margin="0"/></Node></Node>)",
                                                          2 * half.x, half.y - 210, (half.y + 210) / 2,
                                                          2 * half.x, half.y - 120, (-half.y - 120) / 2));
    const Ref<Scene> shown = stage->Load("PanelAndCounters");
    std::vector<Ref<Node>> pressedThings;
    const auto pressed = [&](const Ref<Node>& thing, Vec2 size) {
        pressedThings.push_back(thing);
        thing->Add<SceneEntity>();
        thing->Add<BoxCollider>()->SetSize(size * scale * perPixel);
        thing->Add<PointerTrigger>();
    };
    pot->SetPosition(world({0, 10}));
    pressed(pot, {140, 140});
    pot->Add<Drawn>()->halfSize = Vec2(70 * scale * perPixel);
    std::vector<Ref<Node>> fish;
    for (const float side : {-150.0f, 150.0f}) {
        fish.push_back(Root().CreateNode("Hungry"));
        fish.back()->SetPosition(world({side, 10}));
        fish.back()->Add<Drawn>()->halfSize = Vec2{80, 50} * scale * perPixel;
        // And a tall plant beyond each, to be pressed for its yield.
        const Ref<Node> plant = Root().CreateNode("Plant");
        plant->SetPosition(world({side * 8 / 3, 35}));
        pressed(plant, {240, 180});
    }
    view->SetThingsAbout(fish);
    Step(3);

    const auto middleOf = [](const Rect& area) {
        return Rect::FromCentre(area.Centre(), area.Size() / 2.0f);
    };
    std::vector<Rect> uncovered;
    for (const Ref<Node>& thing : fish)
        uncovered.push_back(middleOf(OnScreen(thing->Get<Drawn>()->Bounds())));
    for (const Ref<Node>& thing : pressedThings)
        uncovered.push_back(middleOf(OnScreen(thing->Get<BoxCollider>()->Bounds())));
    for (const char* name : {"Counters", "Panel"})
        uncovered.push_back(shown->FindNode(name)->WorldRect());
    ASSERT_LT(shown->FindNode("Counters")->WorldRect().min.y - OnScreen(pot->Get<Drawn>()->Bounds()).max.y,
              160 * scale)
        << "no room above the pot";
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Rect screen{{}, Screen::Size()};
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_TRUE(Seen(*words)) << frame;
        const Rect text = words->WorldRect();
        ASSERT_TRUE(screen.Contains(text.min) && screen.Contains(text.max)) << frame;
        for (const Rect& area : uncovered)
            ASSERT_TRUE(KeepClear::IsClearOf(text, std::span(&area, 1)))
                << frame << ": words " << text.Centre().x << "," << text.Centre().y << " over "
                << area.Centre().x << "," << area.Centre().y;
    }
}

// Where the words of a hint that shows the way find no clear place, as when a thing to press fills the view,
// they wait unseen, and the arrow at the edge with them: alone, it pointed the way to nothing that the player
// was told of. Meanwhile it stays where it stands, still showing the way, and both are seen once room opens.
TEST_F(SoftGuidanceTest, TheArrowAtTheEdgeWaitsUnseenWithItsWords) {
    const Ref<Node> target = HintAtNewNode("Far");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    const Vec2 size = Vec2(Screen::Size());
    target->SetPosition(camera.ScreenToWorldPoint({-2 * size.x, size.y / 2}));
    Step(3);
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const auto seen = &SoftGuidanceTest::Seen;
    ASSERT_TRUE(View()->ShowsTheWay());
    ASSERT_TRUE(seen(*arrow));
    ASSERT_TRUE(seen(*words));
    const Vec2 stood = arrow->WorldRect().Centre();

    // A thing to press that fills the view thrice over, the middle of which, where it is pressed, leaves the
    // words no place.
    const Ref<Node> rock = Root().CreateNode("Rock");
    rock->SetPosition(camera.ScreenToWorldPoint(size / 2.0f));
    rock->Add<SceneEntity>();
    rock->Add<PointerTrigger>();
    rock->Add<BoxCollider>()->SetSize(
        3.0f * glm::abs(camera.ScreenToWorldPoint(size) - camera.ScreenToWorldPoint({})));
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_FALSE(seen(*words)) << frame;
        ASSERT_FALSE(seen(*arrow)) << frame;
        ASSERT_TRUE(View()->ShowsTheWay()) << frame;
    }
    EXPECT_LT(glm::distance(arrow->WorldRect().Centre(), stood), 1) << "it waits where it stood";

    rock->Destroy();
    Step(3);
    EXPECT_TRUE(seen(*arrow));
    EXPECT_TRUE(seen(*words));
}

// While the arrow at the edge shows the way to a thing far out of sight, the words stand beside the arrow,
// which does the pointing: the thing's own area, joined to the arrow's, reached across the screen and drove
// the words far from it, and their rest high above their point left them far above an arrow at the foot.
TEST_F(SoftGuidanceTest, TheWordsOfAHintThatShowsTheWayStandBesideItsArrow) {
    const Ref<Node> target = HintAtNewNode("Far");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    target->Add<Drawn>()->halfSize = {1, 1};
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 size = Vec2(Screen::Size());
    for (const Vec2 where : {Vec2{-0.5f, 0.4f}, Vec2{1.6f, 0.5f}, Vec2{0.5f, -2}}) {
        SCOPED_TRACE(where.x);
        target->SetPosition(Camera::Main()->ScreenToWorldPoint(where * size));
        Step(3);
        ASSERT_TRUE(View()->ShowsTheWay());
        ASSERT_TRUE(words->IsActiveInHierarchy());
        const Rect text = words->WorldRect();
        const Rect at = arrow->WorldRect();
        const Vec2 gap = glm::max(glm::max(text.min - at.max, at.min - text.max), Vec2{});
        EXPECT_LT(glm::length(gap), 80 * scale) << "words " << text.Centre().x << "," << text.Centre().y
                                                << " arrow " << at.Centre().x << "," << at.Centre().y;
        EXPECT_FALSE(words->FindDescendant("Tail")->IsActiveInHierarchy()) << "the arrow does the pointing";
    }

    // Her panel across the top below the counters, as at 4:3, with a corner left open beside it that is too
    // narrow for the words: the arrow stood in that corner and its words far below the panel, which lay
    // between them. They stand by each other, the arrow short of the panel on the way to the thing.
    const Vec2 design = size / scale;
    const float corner = design.x * 0.14f;
    AddContent("scenes/TopPanel.xml", fmt::format(R"(<Node from="Screen" order="10">
        <Node name="Counters" anchor="top" size="{} 100" pos="0 0"><KeepClear margin="0"/></Node>
        <Node name="Panel" anchor="top" size="{} 300" pos="{} -100"><KeepClear margin="0"/></Node></Node>)",
                                                  design.x, design.x - corner, corner / 2));
    stage->Load("TopPanel");
    // Away from the slots of the pond, which the words keep clear of.
    Camera::Main()->GetNode().SetPosition(Camera::Main()->GetNode().Position() + Vec2{500, 0});
    const Rect panel = stage->Scenes().back()->FindNode("Panel")->WorldRect();
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({size.x * 0.55f, size.y * 1.5f}));
    Step(3);
    ASSERT_TRUE(View()->ShowsTheWay());
    ASSERT_TRUE(Seen(*words));
    const Rect text = words->WorldRect();
    const Rect at = arrow->WorldRect();
    const Vec2 gap = glm::max(glm::max(text.min - at.max, at.min - text.max), Vec2{});
    // Within 50 units of the design at their rest, and the height of their bounce.
    EXPECT_LT(glm::length(gap), 60 * scale) << "words " << text.Centre().x << "," << text.Centre().y
                                            << " arrow " << at.Centre().x << "," << at.Centre().y;
    EXPECT_FALSE(text.Overlaps(panel));
    EXPECT_FALSE(at.Expanded(Vec2(-2)).Overlaps(panel));
}

// Beside an arrow at a side of the screen, the words keep clear of the height of their bounce: the whole
// punch above their rest, and below it only what the punch swings back. A counter just above the arrow's
// height and something just below it leave room for that, but not for the whole punch both ways, which drove
// the words far along the screen from their arrow.
TEST_F(SoftGuidanceTest, TheWordsBesideAnArrowAtASideKeepClearOfTheirBounceAsItGoes) {
    ASSERT_TRUE(HintBeyondSide(-0.5f));
    const Vec2 size = Vec2(Screen::Size());
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Rect at = arrow->WorldRect();
    // The words' height at rest, 100 units of the design, and their punch of 30 up and 3 back, with 4 to
    // spare; from a little past the arrow to the right edge.
    const Vec2 design = size / scale;
    const float middle = at.Centre().y / scale;
    const float from = at.max.x / scale + 20;
    AddContent("scenes/Between.xml",
               fmt::format(R"(<Node from="Screen" order="10">
        <Node name="Above" anchor="bottom-left" pivot="0 0" size="{0} 200" pos="{1} {2}"><KeepClear margin="0"/></Node>
        <Node name="Below" anchor="bottom-left" pivot="0 1" size="{0} 200" pos="{1} {3}"><KeepClear margin="0"/></Node>
        </Node>)",
                           design.x - from, from, middle + 50 + 30 + 2, middle - 50 - 3 - 2));
    stage->Load("Between");
    Step(3);
    const Rect above = stage->Scenes().back()->FindNode("Above")->WorldRect();
    const Rect below = stage->Scenes().back()->FindNode("Below")->WorldRect();
    const float room = above.min.y - below.max.y;
    ASSERT_GT(room, words->WorldRect().Height() + 33 * scale);
    ASSERT_LT(room, words->WorldRect().Height() + 60 * scale);
    ASSERT_TRUE(View()->ShowsTheWay());
    ASSERT_TRUE(Seen(*words));
    const Rect text = words->WorldRect();
    const Rect now = arrow->WorldRect();
    EXPECT_LT(Apart(text, now), 60 * scale) << "words " << text.Centre().x << "," << text.Centre().y
                                            << " arrow " << now.Centre().x << "," << now.Centre().y;
    EXPECT_NEAR(now.Centre().y, at.Centre().y, 2) << "the arrow stays on the way to the thing";
    EXPECT_FALSE(text.Expanded(Vec2(-1)).Overlaps(above));
    EXPECT_FALSE(text.Expanded(Vec2(-1)).Overlaps(below));
}

// Where the words find no room by the arrow at a side, as when something to keep clear of stands beside it,
// the arrow moves along that side to stand by the place that they found, still pointing out across it; where
// it cannot come to them there, as when they find room only across the screen, the hint waits unseen rather
// than leave its words far from their arrow.
TEST_F(SoftGuidanceTest, WordsWithNoRoomByTheirArrowHaveItComeToThemOrTheHintWaits) {
    ASSERT_TRUE(HintBeyondSide(1.5f));
    const Vec2 size = Vec2(Screen::Size());
    const Ref<Node> arrow = View()->GetNode().FindDescendant("EdgeArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 design = size / scale;
    const Rect first = arrow->WorldRect();
    const float middle = first.Centre().y / scale;
    const float short_ = first.min.x / scale - 10;
    struct Case {
        const char* what;
        /// From the left edge, and how far up the screen: a block of it, all but `open` across the middle.
        float from;
        float open;
        bool waits;
    };
    for (const Case& c : {Case{"a block beside the arrow", 0, 300, false},
                          Case{"room only across the screen", design.x / 3, design.y, true}}) {
        SCOPED_TRACE(c.what);
        const float low = c.waits ? 0 : middle - c.open / 2;
        const float high = c.waits ? design.y : middle + c.open / 2;
        const std::string scene = c.waits ? "Across" : "Beside";
        AddContent("scenes/" + scene + ".xml", fmt::format(R"(<Node from="Screen" order="10">
            <Node name="Block" anchor="bottom-left" pivot="0 0" size="{} {}" pos="{} {}"><KeepClear margin="0"/></Node>
            </Node>)",
                                                           short_ - c.from, high - low, c.from, low));
        const Ref<Scene> loaded = stage->Load(scene);
        Step(3);
        ASSERT_TRUE(View()->ShowsTheWay());
        const Rect at = arrow->WorldRect();
        const Rect text = words->WorldRect();
        if (c.waits) {
            EXPECT_FALSE(Seen(*words)) << "words " << text.Centre().x << "," << text.Centre().y;
            EXPECT_FALSE(Seen(*arrow));
        } else {
            ASSERT_TRUE(Seen(*words));
            EXPECT_LT(Apart(text, at), 100 * scale) << "words " << text.Centre().x << "," << text.Centre().y
                                                    << " arrow " << at.Centre().x << "," << at.Centre().y;
            EXPECT_GT(std::abs(at.Centre().y - first.Centre().y), 50 * scale) << "the arrow came to them";
            EXPECT_NEAR(at.Centre().x, first.Centre().x, 10 * scale) << "along the same side";
            const Rect block = loaded->FindNode("Block")->WorldRect();
            EXPECT_FALSE(text.Expanded(Vec2(-1)).Overlaps(block));
        }
        Await(Stage::UnloadAsync(loaded));
        Step(3);
    }
}

TEST_F(SoftGuidanceTest, TheTextOfAHintAtTheTopStaysClearOfTheCountersAndTheButtons) {
    const Ref<Node> target = HintAtNewNode("High");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    // Something at the top of the water, behind the coins and the level bar, which reach 130 units of the
    // design down from the top of the screen.
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const float top = static_cast<float>(Screen::Size().y);
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({Screen::Size().x / 2.0f, top - 60 * scale}));
    Step(1);
    const auto text = [&] { return View()->GetNode().FindDescendant("Bubble")->WorldRect(); };
    EXPECT_LE(text().max.y, top - 130 * scale);
    // At the right, the settings and the news stand 190 units in from the edge.
    const float right = static_cast<float>(Screen::Size().x);
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({right - 60 * scale, top - 60 * scale}));
    Step(1);
    EXPECT_LE(text().max.y, top - 130 * scale);
    EXPECT_LE(text().max.x, right - 190 * scale);
}

// The HUD's buttons along the foot of the screen stand in a row with gaps between them. With a panel across
// the screen just above the row, as the guide's at 4:3, the words of a hint about something below the panel
// stood in such a gap, among the buttons, where they read as a part of the HUD. They keep out of the row, as
// the tips do, and wait unseen where no other place is clear.
TEST_F(SoftGuidanceTest, TheWordsOfAHintStayOutOfTheRowOfButtonsAtTheFoot) {
    const Ref<Node> target = HintAtNewNode("Low");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 half = Vec2(Screen::Size()) / 2.0f / scale;
    AddContent("scenes/FootRow.xml", fmt::format(R"(<Node from="Screen" order="10">
        <Node name="Left" size="300 200" pos="{} {}"><KeepClear margin="0"/></Node>
        <Node name="Right" size="300 200" pos="{} {}"><KeepClear margin="0"/></Node>
        <Node name="Across" size="{} 260" pos="0 {}"><KeepClear margin="0"/></Node></Node>)",
                                                 -half.x + 250, -half.y + 100, half.x - 250, -half.y + 100,
                                                 2 * half.x, -half.y + 340));
    const Ref<Scene> row = stage->Load("FootRow");
    Step();
    const float rowTop = row->FindNode("Left")->WorldRect().max.y;
    // Between the two buttons, below the panel.
    target->SetPosition(Camera::Main()->ScreenToWorldPoint({Screen::Size().x / 2.0f, rowTop - 60 * scale}));
    Step(3);
    const Ref<Node> hint = View()->GetNode().Find("Hint");
    const Rect words = View()->GetNode().FindDescendant("Bubble")->WorldRect();
    EXPECT_TRUE(!hint->IsActiveInHierarchy() || words.min.y >= rowTop - 2)
        << "the words stand among the buttons of the foot, at " << words.min.y << " below " << rowTop;
}

/// A thing of the pond whose panel the player has opened, as a pot's.
class Opened final : public Component, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
};

/// The panel of such a thing: it follows the thing, as a hub's panel does, and holds a plate above it.
class OpenedPanel final : public EntityStatusPanel {
public:
    static void Describe(Fields<OpenedPanel>&) {}
};

const RegisterComponent<OpenedPanel> OPENED_PANEL("OpenedPanel");

// The panel of a pot stands over the pot, and a hint about dragging food from it points at the panel. Its
// words were pushed down under the panel, over the pot that the panel tells of and with their tail across
// it; they stand beside the pot instead, and not below it either.
TEST_F(SoftGuidanceTest, TheWordsOfAHintLeaveUncoveredTheThingWhosePanelIsOpen) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    // The pot, 160 units of the design across, its middle 140 units below the point of the hint.
    const Ref<Node> pot = Root().CreateNode("Pot");
    pot->SetPosition(camera.ScreenToWorldPoint(middle - Vec2{0, 140 * scale}));
    const float perPixel = glm::distance(camera.ScreenToWorldPoint({}), camera.ScreenToWorldPoint({1, 0}));
    pot->Add<Drawn>()->halfSize = Vec2(80 * scale * perPixel);
    const Rect drawn = Rect::FromCentre(camera.WorldToScreenPoint(pot->Position()), Vec2(160 * scale));
    // Its panel, whose plate reaches from just above the pot's middle up beyond the top of the screen, over
    // where the words would stand, and so far to either side that the nearest room lies below it.
    AddContent("scenes/PotPanel.xml", R"(<Node from="Screen" order="12">
        <Node name="PotPanel" size="0"><OpenedPanel/>
          <Node name="Plate" size="1500 1000" pos="0 520"><KeepClear margin="0"/></Node></Node></Node>)");
    stage->Load("PotPanel");
    const Ref<OpenedPanel> panel = stage->Scenes().back()->FindNode("PotPanel")->Get<OpenedPanel>();
    panel->FollowEntity(pot->Add<Opened>());
    View()->SetSoftGuidancePositionFromCanvas(middle);
    Step(3);

    const Rect plate = stage->Scenes().back()->FindNode("Plate")->WorldRect();
    ASSERT_TRUE(plate.Contains(middle)) << "the hint points at the panel";
    ASSERT_LT(plate.min.y, drawn.max.y) << "which lies over the pot's top";
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const Rect below{{drawn.min.x, 0}, {drawn.max.x, drawn.min.y}};
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const Rect text = words->WorldRect();
        ASSERT_TRUE(words->IsActiveInHierarchy()) << frame;
        EXPECT_TRUE(text.Intersection(plate).IsEmpty()) << frame;
        EXPECT_TRUE(text.Intersection(drawn).IsEmpty()) << frame;
        EXPECT_TRUE(text.Intersection(below).IsEmpty()) << frame;
    }
}

// Where the words of a hint about a thing out of sight find no clear place, its arrow at the edge waits
// unseen with them: an arrow alone says nothing of what lies that way.
// A panel that opens where the text of a hint stands pushes the text aside, and never onto what the hint
// points at; a HUD hint's lines are centred as the others are.
TEST_F(SoftGuidanceTest, TheTextOfAHintMakesWayForAnOpenPanelWithoutCoveringItsTarget) {
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const Ref<Node> target = HintAtNewNode("Middle", middle);
    ASSERT_TRUE(View());
    Step(1);
    const auto text = [&] { return View()->GetNode().FindDescendant("Bubble")->WorldRect(); };
    const Rect alone = text();

    // A panel as wide as the text, where the text stands.
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 design = alone.Centre() / scale - Vec2(Screen::Size()) / (2 * scale);
    AddContent("scenes/OpenPanel.xml", fmt::format(R"(<Node from="Screen" order="30">
        <Node name="OpenPanel" size="600 160" pos="{} {}"><KeepClear margin="0"/></Node></Node>)",
                                                   design.x, design.y));
    stage->Load("OpenPanel");
    Step(3);
    const Rect panel = stage->Scenes().back()->FindNode("OpenPanel")->WorldRect();
    ASSERT_TRUE(panel.Overlaps(alone)) << "the panel lies where the text was";
    const Rect pointed = Rect::FromCentre(middle, Vec2(FingertipArea::FingertipPixels()));
    const auto clear = [](const Rect& a, const Rect& b) { return a.Intersection(b).IsEmpty(); };
    // Over the whole of its bounce.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_TRUE(clear(text(), panel)) << frame;
        ASSERT_TRUE(clear(text(), pointed)) << frame;
    }
    // What the hint is about stays where it was, though the text has moved off it.
    ASSERT_TRUE(View()->AimPoint());
    EXPECT_LT(glm::distance(*View()->AimPoint(), middle), 1.0f);

    View()->SetSoftGuidancePositionFromCanvas(middle);
    View()->SetSoftGuidanceTextAlignmentUI(true);
    Step(2);
    EXPECT_EQ(View()->AimPoint(), std::optional(middle));
    EXPECT_EQ(View()->GetNode().FindDescendant("Text")->Get<Label>()->Style().align, TextAlign::Center);
    EXPECT_TRUE(clear(text(), panel));
    EXPECT_LE(text().max.x, middle.x) << "to the left of the arrow";
    View()->SetVisibility(false);
    EXPECT_FALSE(View()->AimPoint()) << "a hidden hint is about nothing";
}

// The words of a hint stood a fixed way above the point of their thing, far off a thing drawn small, as a pot
// with the camera zoomed out, and from there found their clear place 200 pixels aside. They come down to
// stand just over the thing; a thing drawn tall keeps them above its top.
TEST_F(SoftGuidanceTest, TheWordsOfAHintStandJustOverASmallThing) {
    const Ref<Node> target = HintAtNewNode("Small");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const Camera& camera = *Camera::Main();
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 middle = Vec2(Screen::Size()) / 2.0f;
    const float perPixel = glm::distance(camera.ScreenToWorldPoint({}), camera.ScreenToWorldPoint({1, 0}));
    target->SetPosition(camera.ScreenToWorldPoint(middle - Vec2{0, 100 * scale}));
    const Ref<Drawn> drawn = target->Add<Drawn>();
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    // Without the decoration slots of the pond, which take presses, and which the words would make way for.
    for (const std::string guid : {"a", "b", "c"})
        Slot(guid)->GetNode().GetInChildren<Collider>()->SetEnabled(false);
    for (const float half : {10.0f, 120.0f}) {
        SCOPED_TRACE(half);
        drawn->halfSize = Vec2(half * scale * perPixel);
        const float point = camera.WorldToScreenPoint(target->Position()).y;
        // The words leave a fingertip about the point uncovered, however small the thing.
        const float top = point + std::max(half * scale, FingertipArea::FingertipPixels() / 2);
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            ASSERT_TRUE(words->IsActiveInHierarchy()) << frame;
            const Rect text = words->WorldRect();
            ASSERT_GE(text.min.y, top) << frame << ": over the thing";
            // Its tail's room and the height of its bounce above the thing, at most.
            ASSERT_LE(text.min.y, top + (40 + 2 * 30 + 2) * scale) << frame;
            ASSERT_NEAR(text.Centre().x, middle.x, 1) << frame;
        }
    }
}

// The arrow of a hint about a button in the HUD's row stood on the button's left, where it lay over the
// neighbour there and its badge. It stands on the first side that is clear, pointing at the button's
// middle, with its words beyond it; and where every side is taken, the hint waits unseen.
TEST_F(SoftGuidanceTest, TheArrowAtAButtonStandsOnASideClearOfItsNeighbours) {
    Start(1);
    WaitForHint();
    ASSERT_TRUE(View());
    AddContent("scenes/Row.xml", R"(<Node from="Screen" order="20">
        <Node name="Lone" size="120" anchor="top-left" pos="800 -150"><KeepClear/>
          <Node name="Anchor" anchor="left" size="0"/></Node>
        <Node name="Shop" size="120" anchor="bottom-right" pos="-400 76"><KeepClear/>
          <Node name="New" size="108 54" anchor="top" pos="30 0"><Solid color="#FF0000"/></Node></Node>
        <Node name="Missions" size="120" anchor="bottom-right" pos="-270 76"><KeepClear/>
          <Node name="Anchor" anchor="left" size="0"/></Node>
        <Node name="Book" size="120" anchor="bottom-right" pos="-140 76"><KeepClear/></Node>
        <Node name="Panel" size="900 200" anchor="bottom-right" pos="-400 300" active="false"><KeepClear/></Node>
      </Node>)");
    const Ref<Scene> row = stage->Load("Row");
    Step(1);
    const auto rect = [&](const char* name) { return row->FindNode(name)->WorldRect(); };
    const Ref<Node> arrow = View()->GetNode().FindDescendant("HudArrow");
    const Ref<Node> words = View()->GetNode().FindDescendant("Bubble");
    const auto clear = [](const Rect& a, const Rect& b) {
        const Rect both = a.Intersection(b);
        return both.IsEmpty() || both.Width() < 1 || both.Height() < 1;
    };
    const auto pointAt = [&](const char* button) {
        Await(view->ShowSoftGuidanceAtButtonAsync(row->FindNode(button)->Find("Anchor"), "Collect", {}));
        view->SetSoftGuidanceTextAlignmentUI(true);
        Step(3);
    };

    pointAt("Missions");
    const Rect missions = rect("Missions");
    for (const char* neighbour : {"Shop", "New", "Book"})
        EXPECT_TRUE(clear(arrow->WorldRect(), rect(neighbour))) << neighbour;
    EXPECT_GE(arrow->WorldRect().min.y, missions.max.y - 1) << "above the button";
    EXPECT_NEAR(arrow->WorldRect().Centre().x, missions.Centre().x, 1);
    EXPECT_EQ(View()->AimPoint(), std::optional(missions.Centre()));
    ASSERT_TRUE(words->IsActiveInHierarchy());
    EXPECT_GE(words->WorldRect().min.y, arrow->WorldRect().max.y - 1) << "the words beyond the arrow";
    EXPECT_TRUE(clear(words->WorldRect(), rect("Shop")));

    // A button with nothing beside it has the arrow on its left, as before.
    pointAt("Lone");
    const Rect lone = rect("Lone");
    EXPECT_LE(arrow->WorldRect().max.x, lone.min.x + 1);
    EXPECT_NEAR(arrow->WorldRect().Centre().y, lone.Centre().y, 1);
    EXPECT_LE(words->WorldRect().max.x, arrow->WorldRect().min.x + 1);

    // A panel above the row, the neighbours beside, the screen's edge below.
    row->FindNode("Panel")->SetActive(true);
    pointAt("Missions");
    EXPECT_FALSE(View()->GetNode().Find("Hint")->IsActive());
    EXPECT_FALSE(View()->AimPoint());
}

// Wherever the text has had to go, above, below or beside what the hint is about, the bubble's tail
// leaves the side that faces it and points at it.
TEST_F(SoftGuidanceTest, TheTailOfAMovedBubblePointsAtWhatTheHintIsAbout) {
    const Ref<Node> target = HintAtNewNode("Pointed");
    ASSERT_TRUE(View());
    ASSERT_TRUE(Camera::Main());
    const float scale = View()->GetNode().Get<Canvas>()->ScaleFactor();
    const Vec2 screen(Screen::Size());
    const Ref<Node> bubble = View()->GetNode().FindDescendant("Bubble");
    const Ref<Node> tail = bubble->FindDescendant("Tail");
    ASSERT_TRUE(tail);
    struct Case {
        const char* where;
        Vec2 point;
    };
    // Under the counters, so that the text must stand below; at the foot, above; by the right edge, where
    // the text keeps clear of the buttons.
    for (const Case& c :
         {Case{"top", {screen.x / 2, screen.y - 60 * scale}}, Case{"foot", {screen.x / 2, 120 * scale}},
          Case{"right", {screen.x - 60 * scale, screen.y / 2}},
          Case{"top left", {70 * scale, screen.y - 60 * scale}}}) {
        SCOPED_TRACE(c.where);
        target->SetPosition(Camera::Main()->ScreenToWorldPoint(c.point));
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            ASSERT_TRUE(tail->IsActiveInHierarchy());
            const Vec2 base = tail->Position();
            const Vec2 way = Normalised(tail->ToWorld().Direction({0, -1}));
            const Vec2 toAim = c.point - base;
            ASSERT_GT(glm::dot(way, toAim), 0) << "frame " << frame << ": the tail points away";
            const float off = std::abs(way.x * toAim.y - way.y * toAim.x);
            ASSERT_LT(off, 2.0f) << "frame " << frame << ": the tail's line misses the target by " << off;
            // Its foot is on the bubble's edge, not out in the water.
            const Rect edge = bubble->WorldRect();
            ASSERT_TRUE(Rect(edge.min - Vec2(4 * scale), edge.max + Vec2(4 * scale)).Contains(base)) << frame;
            ASSERT_FALSE(Rect(edge.min + Vec2(4 * scale), edge.max - Vec2(4 * scale)).Contains(base))
                << frame;
        }
    }
    // The arrow of a HUD hint points instead.
    View()->SetSoftGuidancePositionFromCanvas(screen / 2.0f);
    View()->ShowUIArrow(true);
    Step(2);
    EXPECT_FALSE(tail->IsActiveInHierarchy());
}

// Two sentences too long for a line broke where the line ran out, leaving "the pot" alone below "Someone is
// hungry. Tap"; they break after the first sentence. Words that fit on a line, or are one sentence, stay as
// they are.
TEST_F(SoftGuidanceTest, TheWordsOfAHintThatTakeTwoLinesBreakAfterTheirFirstSentence) {
    HintAtNewNode("Pot");
    ASSERT_TRUE(View());
    const Ref<Label> label = View()->GetNode().FindDescendant("Text")->Get<Label>();
    ASSERT_TRUE(label);
    struct Case {
        std::string text;
        std::string shown;
    };
    for (const Case& c :
         {Case{"Someone is hungry. Tap the pot", "Someone is hungry.\nTap the pot"},
          Case{"A mission is done! Collect your reward", "A mission is done!\nCollect your reward"},
          Case{"Well done. Go on", "Well done. Go on"},
          Case{"Dig for treasure with your tickets and more of them", // one sentence
               "Dig for treasure with your tickets and more of them"}}) {
        View()->SetSoftGuidanceText(c.text);
        EXPECT_EQ(label->Text(), c.shown);
    }
    EXPECT_EQ(SoftGuidanceView::BrokenAfterFirstSentence("Ready to hatch! Tap the egg"),
              "Ready to hatch!\nTap the egg");
    EXPECT_EQ(SoftGuidanceView::BrokenAfterFirstSentence("Done. "), "Done. ");
}

TEST(SoftGuidanceViewGeometry, ATailLeavesTheSideThatFacesItsAimAwayFromTheCorners) {
    const Rect bubble{{-240, 0}, {240, 100}};
    struct Case {
        Vec2 aim;
        Vec2 base;
    };
    for (const Case& c : {Case{{0, -300}, {0, 0}},      // straight below
                          Case{{100, 400}, {100, 100}}, // above
                          Case{{600, 40}, {240, 44}},   // beside: as near its height as the corners allow
                          Case{{-600, 50}, {-240, 50}}, // on the left
                          Case{{1000, -300}, {196, 0}}, // far below and aside: kept off the corner
                          Case{{10, 50}, {0, 0}}}) {    // inside: straight down
        const auto placed = SoftGuidanceView::PlaceTail(bubble, c.aim, 44);
        EXPECT_NEAR(placed.base.x, c.base.x, 0.01f) << c.aim.x << "," << c.aim.y;
        EXPECT_NEAR(placed.base.y, c.base.y, 0.01f) << c.aim.x << "," << c.aim.y;
        if (!bubble.Contains(c.aim))
            EXPECT_NEAR(
                glm::distance(placed.base + placed.direction * glm::distance(placed.base, c.aim), c.aim), 0,
                0.01f);
    }
}

TEST(SoftGuidanceViewGeometry, ARayLeavesTheRectangleAtItsNearestEdge) {
    const Rect rect{{-100, -50}, {100, 50}};
    struct Case {
        Vec2 direction;
        Vec2 exit;
    };
    const std::vector<Case> cases{{{1, 0}, {100, 0}},  {{0, 1}, {0, 50}},  {{-1, 0}, {-100, 0}},
                                  {{0, -1}, {0, -50}}, {{1, 1}, {50, 50}}, {{0.8f, 0.2f}, {100, 25}},
                                  {{0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        const Vec2 exit = SoftGuidanceView::GetRayRectIntersection({0, 0}, c.direction, rect);
        EXPECT_NEAR(exit.x, c.exit.x, 1e-3) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(exit.y, c.exit.y, 1e-3) << c.direction.x << "," << c.direction.y;
    }
}

} // namespace
} // namespace game
