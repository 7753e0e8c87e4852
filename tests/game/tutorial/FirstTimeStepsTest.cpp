#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Label.h"
#include "foundation/constants/FishConfigs.h"
#include "game/aquapedia/book/AquapediaView.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/InputControls.h"
#include "game/shell/map/MapView.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/tutorial/StepList.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "game/tutorial/steps/FishAndEggSteps.h"
#include "game/tutorial/steps/GiftGuidance.h"
#include "game/tutorial/steps/LevelAndMissionSteps.h"
#include "game/tutorial/steps/WorldSteps.h"
#include "game/world/LandingPlaces.h"
#include "game/world/WorldTest.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/GuidePanelScene.h"
#include "support/PlainCarp.h"

namespace game {
namespace {

/// One first-time step at a time, on a list of its own, in a pond without screens: with no panel to show and
/// no camera to move, a step's start-up runs straight through to its waiting.
class FirstTimeStepsTest : public WorldTest {
protected:
    /// With `withPanel`, the tutorial's screen holds the guide's panel, and no steps of its own.
    explicit FirstTimeStepsTest(bool withPanel = false) {
        if (withPanel)
            Root().Bind<TutorialViewController>();
        else
            Root().BindInstance(std::shared_ptr<TutorialViewController>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
        Root().BindInstance(std::shared_ptr<AquapediaController>());
        Root().BindInstance(std::shared_ptr<AquapediaSpeciesInfoController>());
        Root().BindInstance(std::shared_ptr<HudFoodPotViewController>());
        Root().BindInstance(std::make_shared<PondConfigs>());
        StartWorld();
    }

    /// A camera over the pond, which the steps' looks then take their time to move.
    Ref<CameraController> AddCamera() {
        AddContent("templates/StepCamera.xml",
                   R"(<Node><Camera size="8"/><CameraInputHandler/><CameraController camera="#" input="#"/>
                          <WorldBounds size="200 120"/></Node>)");
        const Ref<Node> node =
            Instantiate("StepCamera", Root().CreateNode("Camera"), Root(), [this](Node& made) {
                for (const std::shared_ptr<Component>& component : made.ComponentSpan())
                    if (auto controller = std::dynamic_pointer_cast<CameraController>(component))
                        Root().BindInstance(controller);
            });
        const Ref<CameraController> camera = node->Get<CameraController>();
        camera->Setup(node->Get<WorldBounds>(), {0, 0}, 1, 8);
        return camera;
    }
    /// The tutorial's pointers, with which the gifts' step points, and the places where gifts land.
    Ref<guidance::GuidanceTargetController> AddPointers() {
        Root().Bind<LandingPlaces>();
        Root().Bind<guidance::GuidanceTargetRegistry>();
        Root().Bind<guidance::GuidanceTargetController>(
            Template<guidance::GuidanceTargetView>{"GuidanceView"});
        return Get<guidance::GuidanceTargetController>();
    }
    ~FirstTimeStepsTest() override { MessagePost::ClearAllListens(); }

    /// Makes the step from its markup, and starts its list afresh.
    template <class T>
    Ref<T> Make(const std::string& markup) {
        const std::string name = "Step" + std::to_string(++_made);
        AddContent("templates/" + name + ".xml", "<Node>" + markup + "</Node>");
        return Instantiate(name, Root().CreateNode("Steps"), Root())->Get<T>();
    }
    void Run(const Ref<TutorialNodeBase>& step) {
        list = Root().CreateNode("List")->Add<StepList>();
        list->SetNodes({step});
        list->InitTutorialList({});
        Step(3);
    }
    TutorialStates State(const std::string& id) const { return list->StateOf(id); }

    Ref<GiftEntity> Gift(const std::string& guid, const std::string& reward, Vec2 at = {}) {
        auto record = std::make_shared<EntityBucketGiftData>();
        record->rewardItem = ItemInfo(reward);
        record->pos = {static_cast<int>(at.x * 100), static_cast<int>(at.y * 100)};
        const Ref<GiftEntity> gift =
            WorldTest::Make<GiftEntity>("Gift", guid, [&](GiftEntity& made) { made.Init(record); });
        gift->GetNode().SetPosition(at);
        Get<GiftEntityPool>()->RegisterEntity(guid, gift);
        Step();
        return gift;
    }

    /// A gift thrown out by a group of its own, landed by now.
    Ref<GiftEntity> LandedGift(Vec2 at) {
        const Ref<GiftEntity> gift = Gift("gift", "I_S_S001", at);
        const Ref<Node> group = Instantiate("GiftGroup", Root().CreateNode("Group"), Root());
        group->SetPosition(at);
        group->Get<GiftEntityGroup>()->AnimGifts({gift}, GiftGroupAnimTypes::SpreadingAround);
        RunFor(1.5f);
        return gift;
    }
    /// Moves the view on its own until `x` lies on its left edge.
    static void PanUntilOnTheLeftEdge(CameraController& camera, float x) {
        const float halfWidth = camera.ScreenToWorldPoint(Screen::Bounds().max).x - camera.Position().x;
        camera.AutoPanZoomSequence({x + halfWidth, camera.Position().y}, 1, 0.5f, Ease::Linear);
    }

    Ref<StepList> list;

private:
    int _made = 0;
};

TEST_F(FirstTimeStepsTest, AGiftThatIsOpeningAlreadyCountsAsOpened) {
    // Alone, it is no reason to start: it will not tell of its opening again.
    const Ref<GiftEntity> opening = Gift("opening", "I_S_S001");
    opening->OnTap(Tap());
    ASSERT_TRUE(opening->IsOpening());
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
    EXPECT_EQ(State("chest"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial chest is skipped"));

    // Beside a closed one, the step ends with the closed one's opening, while the other is still opening.
    const Ref<GiftEntity> early = Gift("early", "I_S_S001");
    const Ref<GiftEntity> closed = Gift("closed", "I_S_S001");
    early->OnTap(Tap());
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest2" itemIDs="I_S_S001"/>)"));
    EXPECT_EQ(State("chest2"), TutorialStates::Started);
    closed->OnTap(Tap());
    RunFor(3);
    EXPECT_EQ(State("chest2"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial chest2 is complete"));
}

TEST_F(FirstTimeStepsTest, AGiftLeftOutOfViewByALookElsewhereIsLookedAtOnceTheCameraRests) {
    const Ref<CameraController> camera = AddCamera();
    const Ref<GiftEntity> first = Gift("first", "I_S_S001", {0, 0});
    const Ref<GiftEntity> second = Gift("second", "I_R_C1", {3, 0});
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001 I_R_C1"/>)"));
    RunFor(1);
    ASSERT_TRUE(camera->IsInView({3, 0}));

    // What the first gift brings has the camera look far away, as a new egg does, before the gift says it
    // is open: the second, in view when that is said, is not by the time the look ends.
    camera->AutoPanZoomSequence({80, 0}, 1, 1, true, true);
    first->OnTap(Tap());
    RunFor(4);
    EXPECT_EQ(State("chest"), TutorialStates::Started);
    EXPECT_TRUE(camera->IsInView({3, 0}));
}

TEST_F(FirstTimeStepsTest, TheGiftsStepPointsAtAGiftInViewRatherThanLookForTheFirstOneListed) {
    const Ref<CameraController> camera = AddCamera();
    // The first gift listed lies far beyond the view; the second lies in the middle of it.
    Gift("far", "I_S_S001", {60, 0});
    Gift("near", "I_R_C1", {0, 0});
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001 I_R_C1"/>)"));
    RunFor(4);
    ASSERT_EQ(State("chest"), TutorialStates::Started);
    EXPECT_TRUE(camera->IsInView({0, 0}));
    EXPECT_FALSE(camera->IsInView({60, 0}));
}

// A counter of the HUD takes no press, but the gift behind it is hidden all the same: while another of the
// step's gifts lies in the open, the hand goes to that one, and the camera stays.
TEST_F(FirstTimeStepsTest, TheHandGoesToAGiftInTheOpenRatherThanOneBehindACounterOfTheHud) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    const Ref<CameraController> camera = AddCamera();
    AddContent("scenes/Counter.xml", R"(<Node from="Screen" order="10">
        <Node name="Counter" anchor="top" size="600 160" pos="0 -100"><Solid blocks="false"/>
          <KeepClear margin="0"/></Node></Node>)");
    const Ref<Scene> hud = stage->Load("Counter");
    Step();
    const Rect counter = hud->FindNode("Counter")->WorldRect();
    // A gift's position is at its foot; its middle is a little under a unit above it.
    const Vec2 behind = camera->ScreenToWorldPoint(counter.Centre()) - Vec2{0, 0.8f};
    Gift("behind", "I_S_S001", behind);
    Gift("open", "I_R_C1", {0, -2});
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001 I_R_C1"/>)"));
    RunFor(1);
    ASSERT_EQ(State("chest"), TutorialStates::Started);
    const std::vector<Vec2> pointed = targets->PointedWorldPoints();
    ASSERT_EQ(pointed.size(), 1u);
    EXPECT_LT(glm::distance(pointed.front(), Vec2{0, -2}), 1) << "not on the gift behind the counter";
    EXPECT_TRUE(camera->IsInView(behind));
}

// The hand shows on a gift only once it has landed and the camera rests, and at once when both hold: on one
// still on its way it pointed at water, and on one that the camera was taking away as it moved on its own the
// press went elsewhere: to the snail beside it, whose wheel opened.
TEST_F(FirstTimeStepsTest, TheHandWaitsForTheGiftToLandAndTheCameraToRest) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    const Ref<CameraController> camera = AddCamera();
    const Vec2 at{0, -2};

    struct Case {
        const char* what;
        /// Keeps the press from the gift until the returned ending.
        std::function<std::function<void()>(GiftEntity&)> hold;
    };
    const std::vector<Case> cases{
        {"on its way",
         [](GiftEntity& gift) {
             gift.GetNode().SetPosition({-3, 1});
             return [&gift] { gift.GetNode().SetPosition({0, -2}); };
         }},
        {"the camera moving on its own",
         [&](GiftEntity&) {
             camera->AutoPanZoomSequence({1, 0}, 1, 1.5f, Ease::Linear);
             return [] {};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->TeleportTo({0, 0});
        const Ref<GiftEntity> gift = Gift(std::string("gift ") + c.what, "I_S_S001", at);
        const std::function<void()> release = c.hold(*gift);
        Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            ASSERT_TRUE(targets->PointedWorldPoints().empty()) << "the hand showed at frame " << frame;
        }
        release();
        RunUntil([&] { return !targets->PointedWorldPoints().empty(); }, 2);
        const std::vector<Vec2> pointed = targets->PointedWorldPoints();
        ASSERT_EQ(pointed.size(), 1u) << "no hand once the gift has landed and the camera rests";
        EXPECT_LT(glm::distance(pointed.front(), at), 1.5f);
        gift->OnTap(Tap());
        RunFor(3);
        ASSERT_EQ(State("chest"), TutorialStates::Completed);
    }
}

// What passes over a gift is not in its way: the gifts that the view leaves under the interface glide to a
// free place once the camera rests, and the gift under the tutorial's hand, or where a reward flew past on
// its way to the HUD, went off the screen, with the arrow at the edge pointing after it.
TEST_F(FirstTimeStepsTest, WhatPassesOverAGiftDoesNotSendItAway) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    const Ref<CameraController> camera = AddCamera();
    // The rewards' screen, with what it needs to draw them.
    Root().Bind<SceneNavigationController>();
    Root().Bind<ChildControllerManager>();
    Root().BindInstance(Content::LoadConfig<ItemSprites>());
    Root().BindInstance(Content::LoadConfig<CurrencySprites>());
    Root().Bind<HudFlyingWidgetViewController>();
    const Ref<HudFlyingWidgetViewController> rewards = Get<HudFlyingWidgetViewController>();
    Await(rewards->LoadView({}));
    CancellationSource flights;
    struct Case {
        const char* what;
        std::function<void(GiftEntity&)> passOver;
    };
    const std::vector<Case> cases{
        {"the hand on it",
         [&](GiftEntity&) {
             Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
             RunUntil([&] { return !targets->PointedWorldPoints().empty(); }, 2);
             ASSERT_FALSE(targets->PointedWorldPoints().empty());
         }},
        {"a reward flying past",
         [&](GiftEntity& gift) {
             const Vec2 middle = camera->WorldToScreenPoint(GiftGuidance::RestingArea(gift).Centre());
             rewards->AnimateFlyingWidgetAsync({}, "3", middle, middle + Vec2{600, 300}, flights.Token())
                 .Forget();
             RunFor(0.3f);
         }},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<GiftEntity> gift = Gift("gift" + std::to_string(++made), "I_S_S001", {0, -2});
        c.passOver(*gift);
        Step(2);
        const Vec2 place = GiftGuidance::RestingArea(*gift).Centre() - gift->Footprint().Centre();
        const std::vector<Vec2> places{place};
        const std::vector<Ref<GiftEntity>> moving{gift};
        const std::vector<Vec2> settled =
            LandingPlaces::Resettle(Get<LandingPlaces>()->GroundNow(moving), gift->Footprint(), places);
        EXPECT_LT(glm::distance(settled.front(), place), 0.01f)
            << "went to " << settled.front().x << " " << settled.front().y;
        gift->GetNode().Destroy();
        Get<GiftEntityPool>()->DeregisterEntity(gift->GUID());
        Step();
    }
    flights.Cancel();
}

// A popup over the pond, as a milestone's card a moment after a gift opens, holds the gifts where they lie
// as the camera comes to rest: they glided out from under its card, which the player closes at once, and far
// from where they had been. Once it has gone, one that the view cuts still glides into the open.
TEST_F(FirstTimeStepsTest, TheGiftsHoldWhereTheyLieWhileAPopupDimsThePond) {
    AddPointers();
    const Ref<CameraController> camera = AddCamera();
    const Ref<GiftEntity> gift = LandedGift({0, -2});
    const auto resting = [&] { return GiftGuidance::RestingArea(*gift).Centre(); };
    const Vec2 landed = resting();
    AddContent("scenes/Popup.xml", R"(<Node from="Screen" order="40">
        <Node name="Dimmer" anchor="fill"><Shade/><Solid/></Node></Node>)");
    stage->Load("Popup");
    Step();
    // The view moves on its own until the gift lies across its left edge.
    PanUntilOnTheLeftEdge(*camera, landed.x);
    RunFor(2);
    ASSERT_FALSE(camera->IsMovingOnItsOwn());
    EXPECT_EQ(resting(), landed) << "glided while the popup dimmed the pond";
    Await(stage->UnloadAsync(stage->FindScene("Popup")));
    RunFor(1);
    EXPECT_GT(resting().x, landed.x + 0.5f) << "not into the open once the popup had gone";
}

// The hand shows on a gift only where it will stay: one that the camera, come to rest, left across the edge
// of the view glides into the open a moment later, and the hand waits for it there. It showed as the view
// came to rest, and a press that followed it found only water where the gift had lain.
TEST_F(FirstTimeStepsTest, TheHandShowsOnAGiftOnlyWhereItWillStay) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    const Ref<CameraController> camera = AddCamera();
    const Ref<GiftEntity> gift = LandedGift({0, -2});
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
    RunFor(1);
    ASSERT_FALSE(targets->PointedWorldPoints().empty()) << "no hand on the gift in the open";
    // The view moves on its own until the gift lies across its left edge.
    const Vec2 landed = gift->GetNode().Position();
    PanUntilOnTheLeftEdge(*camera, landed.x);
    // The hand that showed stays with its gift while the view moves, and is judged again once it rests.
    std::optional<Vec2> pointedAt;
    int resting = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        resting = camera->IsMovingOnItsOwn() ? 0 : resting + 1;
        if (resting > 1 && !targets->PointedWorldPoints().empty() && !pointedAt)
            pointedAt = gift->GetNode().Position();
        if (pointedAt)
            ASSERT_LT(glm::distance(gift->GetNode().Position(), *pointedAt), 0.01f)
                << "the gift moved from under the hand at frame " << frame;
    }
    ASSERT_TRUE(pointedAt) << "no hand once the gift had glided into the open";
    EXPECT_GT(pointedAt->x, landed.x + 0.5f) << "pointed at before it glided";
}

// Gifts that come out while the camera moves on its own, as a released fish's while the view frames it, glide
// from what the view then leaves over them, though the player moved the view by hand long before: their group
// took that earlier move for one that had just been made, and left them cut by the edge as the player's.
TEST_F(FirstTimeStepsTest, GiftsThatComeOutAsTheCameraMovesGlideThoughThePlayerOnceMovedTheView) {
    AddPointers();
    const Ref<CameraController> camera = AddCamera();
    camera->PanByDelta({0.5f, 0}, true);
    RunFor(1);
    const Vec2 at{0, -2};
    const Ref<GiftEntity> gift = Gift("gift", "I_S_S001", at);
    const Ref<Node> group = Instantiate("GiftGroup", Root().CreateNode("Group"), Root());
    group->SetPosition(at);
    group->Get<GiftEntityGroup>()->AnimGifts({gift}, GiftGroupAnimTypes::SpreadingAround);
    const Vec2 landing = GiftGuidance::RestingArea(*gift).Centre();
    PanUntilOnTheLeftEdge(*camera, landing.x);
    RunFor(3);
    ASSERT_FALSE(camera->IsMovingOnItsOwn());
    EXPECT_GT(GiftGuidance::RestingArea(*gift).Centre().x, landing.x + 0.5f) << "left cut by the edge";
}

// What a popup that dims the pond shows over a gift goes with it: the gift is not about to glide from under
// its card, and the hand stays on it. The hand left such a gift for another, and the player, whose press the
// popup had taken as it came in, waited for it to come back.
TEST_F(FirstTimeStepsTest, APopupsCardOverAGiftIsNoReasonToGlideFromUnderIt) {
    AddPointers();
    const Ref<CameraController> camera = AddCamera();
    const Ref<GiftEntity> gift = LandedGift({0, -2});
    const Vec2 landed = GiftGuidance::RestingArea(*gift).Centre();
    AddContent("scenes/Popup.xml", R"(<Node from="Screen" order="40">
        <Node name="Dimmer" anchor="fill"><Shade/><Solid/></Node>
        <Node name="Card" size="500 400"><Solid/></Node></Node>)");
    const Ref<Scene> popup = stage->Load("Popup");
    Step();
    const Rect card = popup->FindNode("Card")->WorldRect();
    ASSERT_TRUE(card.Contains(camera->WorldToScreenPoint(landed))) << "the card lies over the gift";
    // The view moves on its own a little under the popup, leaving the gift in the open but for the card.
    camera->AutoPanZoomSequence({0.5f, 0}, 1, 0.3f, Ease::Linear);
    RunFor(1.5f);
    ASSERT_FALSE(camera->IsMovingOnItsOwn());
    EXPECT_TRUE(GiftGuidance::HasSettled(*gift)) << "about to glide from under the popup's card";
    Await(stage->UnloadAsync(popup));
    RunFor(1.5f);
    EXPECT_EQ(GiftGuidance::RestingArea(*gift).Centre(), landed);
}

// A banner that comes over a gift while the view rests, as a mission's, and stays, has the gift glide clear
// of it a moment later, and the hand waits for that; one that passes leaves it where it lies, as does a
// banner under which the player left it, moving the view by hand. Gifts stayed hidden under such a banner, or
// behind a toast, for as long as it showed.
TEST_F(FirstTimeStepsTest, AGiftGlidesClearOfABannerThatComesOverItAndStays) {
    AddPointers();
    const Ref<CameraController> camera = AddCamera();
    AddContent("scenes/Banner.xml", R"(<Node from="Screen" order="10">
        <Node name="Banner" size="800 500"><Solid blocks="false"/></Node></Node>)");
    struct Case {
        const char* what;
        float shows;
        bool byHand;
        bool glides;
    };
    int made = 0;
    for (const Case& c : std::vector<Case>{{"stays", 2, false, true},
                                           {"passes", 0.5f, false, false},
                                           {"left by the player", 2, true, false}}) {
        SCOPED_TRACE(c.what);
        camera->TeleportTo({0, 0});
        const Vec2 at = camera->ScreenToWorldPoint(Screen::Bounds().Centre()) - Vec2{0, 0.8f};
        const Ref<GiftEntity> gift = Gift("gift" + std::to_string(++made), "I_S_S001", at);
        const Ref<Node> group = Instantiate("GiftGroup", Root().CreateNode("Group"), Root());
        group->SetPosition(at);
        group->Get<GiftEntityGroup>()->AnimGifts({gift}, GiftGroupAnimTypes::SpreadingAround);
        RunFor(2);
        const Vec2 landed = GiftGuidance::RestingArea(*gift).Centre();
        const Ref<Scene> banner = stage->Load("Banner");
        if (c.byHand)
            camera->PanByDelta({0.01f, 0}, true);
        Step();
        ASSERT_TRUE(banner->FindNode("Banner")->WorldRect().Contains(camera->WorldToScreenPoint(landed)));
        RunFor(0.5f);
        EXPECT_EQ(GiftGuidance::HasSettled(*gift), c.byHand) << "the hand shows on it before it glides";
        RunFor(c.shows - 0.5f);
        Await(stage->UnloadAsync(banner));
        RunFor(1);
        EXPECT_EQ(glm::distance(GiftGuidance::RestingArea(*gift).Centre(), landed) > 0.5f, c.glides);
        EXPECT_TRUE(GiftGuidance::HasSettled(*gift));
        group->Destroy();
        Get<GiftEntityPool>()->DeregisterEntity(gift->GUID());
        Step();
    }
}

// The arrow at the edge, which shows the way to a gift beyond it, goes while the camera moves on its own: the
// move may bring gifts into view, and the arrow pointed past them at one beyond. The hand shows on the gift
// once the view rests with it in sight.
TEST_F(FirstTimeStepsTest, TheArrowToAGiftBeyondTheEdgeGoesWhileTheCameraMovesOnItsOwn) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    const Ref<CameraController> camera = AddCamera();
    const Vec2 far{40, 0};
    ASSERT_FALSE(camera->IsInView(far));
    const Ref<GiftEntity> gift = Gift("far", "I_S_S001", far);
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
    // The step looks for the gift, which the camera brings into view.
    RunUntil([&] { return camera->IsMovingOnItsOwn(); }, 2);
    int moving = 0;
    while (camera->IsMovingOnItsOwn() && moving < 600) {
        ASSERT_TRUE(targets->PointedWorldPoints().empty()) << "the arrow showed at frame " << moving;
        Step();
        ++moving;
    }
    ASSERT_GT(moving, 10) << "the camera moved on its own for a while";
    RunUntil([&] { return !targets->PointedWorldPoints().empty(); }, 2);
    ASSERT_TRUE(camera->IsInView(far));
    const std::vector<Vec2> pointed = targets->PointedWorldPoints();
    ASSERT_EQ(pointed.size(), 1u) << "the hand once the view rests";
    EXPECT_LT(glm::distance(pointed.front(), far), 1.5f);
}

// A fish that swims in front of the gift under the hand does not take the tap meant for the gift, however far
// in front of it the fish is drawn; once that gift is open, the hand goes to the next, and so does the tap.
TEST_F(FirstTimeStepsTest, AFishInFrontOfTheGiftUnderTheHandLeavesTheTapToTheGift) {
    const Ref<guidance::GuidanceTargetController> targets = AddPointers();
    Root().BindInstance(std::make_shared<FishConfigs>());
    const Ref<CameraController> camera = AddCamera();
    const Ref<FishEntity> fish = AddCarp("swimmer", {0, 0}, PlainCarp{});
    std::vector<Ref<GiftEntity>> gifts{Gift("first", "I_S_S001", {-3, -2}),
                                       Gift("second", "I_R_C1", {3, -2})};
    // The fish over a gift's middle, as it swims past.
    const auto tapOver = [&](const GiftEntity& gift) {
        const Vec2 middle = GiftGuidance::RestingArea(gift).Centre();
        fish->GetNode().SetPosition(middle);
        return PointerRouter::HitAt(camera->WorldToScreenPoint(middle));
    };
    const auto named = [](const Ref<Node>& node) { return node ? node->Path() : std::string("nothing"); };
    for (const Ref<GiftEntity>& gift : gifts) {
        const Ref<Node> hit = tapOver(*gift);
        ASSERT_TRUE(hit && hit->IsWithin(fish->GetNode())) << named(hit) << ": the fish is drawn in front";
    }

    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001 I_R_C1"/>)"));
    for (int opened = 0; opened < 2; ++opened) {
        RunUntil([&] { return !targets->PointedWorldPoints().empty(); }, 3);
        ASSERT_EQ(targets->PointedWorldPoints().size(), 1u) << "the hand on one gift";
        const Vec2 hand = targets->PointedWorldPoints().front();
        const auto under = std::ranges::min_element(gifts, {}, [&](const Ref<GiftEntity>& gift) {
            return glm::distance(GiftGuidance::RestingArea(*gift).Centre(), hand);
        });
        const Ref<Node> hit = tapOver(**under);
        ASSERT_TRUE(hit && hit->IsWithin((*under)->GetNode()))
            << named(hit) << " in place of " << (*under)->GUID();
        PointerRouter router;
        router.Press(0, camera->WorldToScreenPoint(GiftGuidance::RestingArea(**under).Centre()));
        router.Release(0, camera->WorldToScreenPoint(GiftGuidance::RestingArea(**under).Centre()));
        EXPECT_TRUE((*under)->IsOpening());
        gifts.erase(under);
        RunFor(3);
    }
    EXPECT_EQ(State("chest"), TutorialStates::Completed);
}

/// A step that looks wherever it is told, as the steps look at what they point at.
class LookingStep final : public TutorialNode {
public:
    static void Describe(Fields<LookingStep>& fields) { fields.Include<TutorialNode>(); }
    Task<> Look(Vec2 at, float seconds) { return PanAndZoomCamera(at, _cancellationToken(), seconds); }
};
const RegisterComponent<LookingStep> LOOKING_STEP;

// What a step looked at may be done before the look is, as a decoration collected at once: its next look,
// at what is still to press, goes at once rather than after the first, and gives the player the camera back.
TEST_F(FirstTimeStepsTest, ALookOfTheStepsOwnGivesWayToItsNextAtOnce) {
    const Ref<CameraController> camera = AddCamera();
    const Ref<LookingStep> step = Make<LookingStep>(R"(<LookingStep tutorialID="look"/>)");
    Run(step);
    step->Look({40, 0}, 1).Forget();
    RunFor(0.3);
    ASSERT_TRUE(camera->LockCamera);
    step->Look({-40, 0}, 0.3f).Forget();
    RunFor(0.5);
    EXPECT_TRUE(camera->IsInView({-40, 0}));
    RunFor(1.5);
    EXPECT_TRUE(camera->IsInView({-40, 0}))
        << "the end of the first look leaves the view where the next took it";
    EXPECT_FALSE(camera->LockCamera);
    EXPECT_FALSE(camera->LockZoom);
}

// The hatching step waits for an egg that is ready. When the eggs hatched before it came and a fish swims,
// nothing will lay another while it waits, so it is passed over rather than holding the tutorial for good.
TEST_F(FirstTimeStepsTest, AHatchingStepWithNoEggLeftAndAFishAboutIsPassedOver) {
    Root().BindInstance(std::shared_ptr<TutorialCharacterController>());
    Root().BindInstance(std::make_shared<FishConfigs>());
    Run(Make<TutorialHatchEgg>(R"(<TutorialHatchEgg tutorialID="hatch"/>)"));
    EXPECT_EQ(State("hatch"), TutorialStates::Active);

    AddCarp("hatched", {0, -2}, PlainCarp{})->StartUp();

    Run(Make<TutorialHatchEgg>(R"(<TutorialHatchEgg tutorialID="hatch2"/>)"));
    EXPECT_EQ(State("hatch2"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial hatch2 is skipped"));
}

TEST_F(FirstTimeStepsTest, AnEggCraftingStepCountsTheEggsSavedWhenItBegins) {
    const Ref<TutorialCraftEgg> step =
        Make<TutorialCraftEgg>(R"(<TutorialCraftEgg tutorialID="craft" speciesID="001" eggNum="3"/>)");
    // Made before the eggs of a step that ran before it were counted.
    Save().tutorialData.currentTutorialProgress = 2;
    Run(step);
    EXPECT_TRUE(Logged("Tutorial craft : 2"));
}

TEST_F(FirstTimeStepsTest, AStepEndedDuringItsLookGivesThePlayerTheCameraBack) {
    const Ref<CameraController> camera = AddCamera();
    const Ref<TutorialReachLevel2> step =
        Make<TutorialReachLevel2>(R"(<TutorialReachLevel2 tutorialID="level2"/>)");
    Run(step);
    RunFor(0.3);
    ASSERT_EQ(State("level2"), TutorialStates::Started);
    ASSERT_TRUE(camera->LockCamera);
    step->GetNode().Destroy();
    Step(3);
    EXPECT_FALSE(camera->LockCamera);
    EXPECT_FALSE(camera->LockZoom);
}

/// A step that speaks through the guide's panel on the tutorial's screen, as the game lays it out.
class GuideSpeaksTest : public FirstTimeStepsTest {
protected:
    /// With `withHints`, the idle hints' screen too, which her panel keeps an eye on.
    explicit GuideSpeaksTest(bool withHints = false) : FirstTimeStepsTest(true) {
        if (withHints) {
            // No decorations, whose yields the hints' words keep clear of.
            Root().BindInstance(std::shared_ptr<DecorSlotEntityPool>());
            Root().BindInstance(std::make_shared<SoftGuidanceSettings>());
            Root().Bind<SoftGuidanceViewController>();
        }
        Root().Bind<PopupLimiter>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<ChildControllerManager>();
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        AddContent("scenes/tutorial/TutorialView.xml",
                   R"(<Node name="TutorialView" from="Screen" order="25">
                        <TutorialView dialogPanel="#DialogPanel" nodeList="#Steps"/>
                        <Node name="Steps"><TutorialNodeList nodes=""/></Node>)" +
                       GuidePanelComingIn() + "</Node>");
        Await(Get<TutorialViewController>()->LoadView({}));
        panel = Get<TutorialViewController>()->DialogPanel();
    }

    /// Whether the player sees the label: drawn, not faded out, and on the screen.
    bool Seen(const std::string& name) const {
        const Ref<Node> label = panel->GetNode().FindDescendant(name);
        const Rect screen{{}, Screen::Size()};
        const DisplayList shown = DisplayList::OfStage();
        return std::ranges::any_of(shown.Items(), [&](const DisplayItem& item) {
            return item.node == &*label && item.state.tint.a > 0.05f &&
                   item.transform.Bounds(item.rect).Overlaps(screen);
        });
    }

    Ref<TutorialDialogPanel> panel;
};

/// Her panel on a 4:3 screen whose HUD has a full row of buttons at the foot, so that she stands risen
/// across the middle of the pond, over a camera without steps of its own.
class GuideAcrossThePondTest : public GuideSpeaksTest {
protected:
    GuideAcrossThePondTest() {
        Screen::Set({1024, 768});
        std::string row;
        for (int index = 0; index < 7; ++index)
            row += fmt::format(R"(<Node name="Button{}" size="140" anchor="bottom-right" pos="{} 30">
                                    <Image sprite="Kit/ButtonPlain"/><Button/></Node>)",
                               index, -100 - 160 * index);
        AddContent("scenes/Row.xml", R"(<Node name="Row" from="Screen" order="10">)" + row + "</Node>");
        stage->Load("Row");
        Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
        Step();
        Come();
        middle = panel->StandingRect();
        top = 768 - middle.Height() / 2 - 10;
    }

    /// Shows her panel and lets it come in and choose its place.
    void Come() {
        Await(panel->ShowDialog("Tansy", "Open the gifts", "Treasure!", nullptr, {}));
        Step(90);
    }
    static Vec2 At(Vec2 screen) { return Camera::Main()->ScreenToWorldPoint(screen); }
    /// A gift's position is at its foot: its middle is a little under a unit above it.
    static Vec2 FootAt(Vec2 screen) { return At(screen) - Vec2{0, 0.8f}; }

    Rect middle;
    /// The height of the middle of her place at the top, where no row of the HUD is along the top.
    float top = 0;
};

// A step that looks at something as it begins speaks once the view rests there. Meanwhile her panel shows
// nothing, rather than her name over an empty panel, and then comes in whole: name and words together.
TEST_F(GuideSpeaksTest, HerPanelComesInWholeOnceTheStepsLookRests) {
    const Ref<CameraController> camera = AddCamera();
    camera->TeleportTo({60, 30});
    Run(Make<TutorialReachLevel2>(R"(<TutorialReachLevel2 tutorialID="level2" characterKey="GUIDE_NAME"
                                        dialogKey="GUIDE_WORDS" instructionKey="GUIDE_ASKS"/>)"));
    const Ref<Label> words = panel->GetNode().FindDescendant("Dialog")->Get<Label>();
    const auto resting = [&] { return camera->IsAtRest(CameraController::AT_REST_PIXELS); };
    RunUntil([&] { return !resting(); }, 2);
    ASSERT_FALSE(resting()) << "the step looks at the pond's first place";
    ASSERT_TRUE(panel->IsVisible()) << "her panel has taken its place as the look begins";
    int framesNameOnly = 0;
    std::optional<bool> restingWhenSeen;
    for (int frame = 0; frame < 5 * 60 && !restingWhenSeen; ++frame) {
        Step();
        if (Seen("Name") && (!Seen("Dialog") || words->Text().empty()))
            ++framesNameOnly;
        if (Seen("Dialog") && !words->Text().empty())
            restingWhenSeen = resting();
    }
    EXPECT_EQ(framesNameOnly, 0);
    ASSERT_TRUE(restingWhenSeen.has_value()) << "her words showed at last";
    EXPECT_TRUE(*restingWhenSeen);
    EXPECT_TRUE(Seen("Name"));
}

// Gifts that lie where her panel comes in glide clear of it once it stands still, as they do from under the
// HUD once the camera rests: she came back at the top after a popup over gifts that had kept clear of her
// place at the foot. Not while a popup dims the pond, though.
TEST_F(GuideSpeaksTest, GiftsWhereHerPanelComesInGlideClearOfIt) {
    AddPointers();
    const Ref<CameraController> camera = AddCamera();
    Await(panel->ShowDialog("Tansy", "Open the gifts", "Treasure!", nullptr, {}));
    Step(90);
    const Rect place = panel->StandingRect();
    panel->HideDialog(false);
    const Ref<GiftEntity> gift = Gift("gift", "I_S_S001");
    const Ref<Node> group = Instantiate("GiftGroup", Root().CreateNode("Group"), Root());
    group->Get<GiftEntityGroup>()->AnimGifts({gift}, GiftGroupAnimTypes::SpreadingAround);
    RunFor(1.5f);
    // Laid where she will stand.
    const Vec2 under = camera->ScreenToWorldPoint(place.Centre()) - gift->Footprint().Centre();
    gift->GetNode().Parent()->SetPosition(under);
    gift->BucketData()->pos = {static_cast<int>(under.x * 100), static_cast<int>(under.y * 100)};
    Step();
    ASSERT_EQ(panel->GiftsUnder(place), 1);
    AddContent("scenes/Popup.xml", R"(<Node from="Screen" order="40">
        <Node name="Dimmer" anchor="fill"><Shade/><Solid/></Node></Node>)");
    stage->Load("Popup");
    Await(panel->ShowDialog("Tansy", "Open the gifts", "Treasure!", nullptr, {}));
    RunFor(1.5f);
    ASSERT_TRUE(panel->HasComeIn());
    ASSERT_EQ(panel->StandingRect(), place);
    EXPECT_EQ(panel->GiftsUnder(place), 1) << "glided while the popup dimmed the pond";
    Await(stage->UnloadAsync(stage->FindScene("Popup")));
    RunFor(1.5f);
    EXPECT_EQ(panel->GiftsUnder(place), 0) << "still under her panel";
    EXPECT_TRUE(Get<LandingPlaces>()->IsInClearView(GiftGuidance::RestingArea(*gift))) << "not into the open";
}

// As she comes in, she weighs the gifts that are to be opened where they land, not where they fly out of
// their chest: thrown up from under her place across the middle of the pond to the top, they sent her to the
// top, where they landed under her; thrown down from the top to under her place, they left her there.
TEST_F(GuideAcrossThePondTest, SheWeighsTheGiftsWhereTheyLandNotWhereTheyFly) {
    ASSERT_GT(middle.min.y, 100 * 768 / 1080.0f) << "risen over the row";
    ASSERT_FALSE(panel->IsAtTop());
    panel->HideDialog(false);
    struct Case {
        const char* name;
        float from;
        float to;
        bool atTop;
    };
    for (const Case& c : std::vector<Case>{{"thrown up to the top", middle.Centre().y, top, false},
                                           {"thrown down to the middle", top, middle.Centre().y, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GiftEntity>> gifts;
        for (int index = 0; index < 2; ++index) {
            const float x = middle.min.x + (index + 1) * middle.Width() / 3;
            const Ref<GiftEntity> gift =
                Gift(fmt::format("{} {}", c.name, index), "I_S_S001", FootAt({x, c.to}));
            // On its way, where it lands saved as it was thrown.
            gift->GetNode().SetPosition(FootAt({x, c.from}));
            gifts.push_back(gift);
        }
        Come();
        EXPECT_EQ(panel->IsAtTop(), c.atTop);
        panel->HideDialog(false);
        for (const Ref<GiftEntity>& gift : gifts) {
            Get<GiftEntityPool>()->DeregisterEntity(gift->GetNode().Name());
            gift->GetNode().Destroy();
        }
        Step();
    }
}

// Once the view has brought the pot under her place across the middle of the pond, she goes to the top, where
// that hides nothing that a press reaches. Where the top would hide a gift, she rises until the pot shows
// below her, unless that would hide a gift too, or take her far up the pond; then she stays. Risen above the
// pot, she comes back down once the view takes it away.
TEST_F(GuideAcrossThePondTest, APotThatComesUnderHerAcrossTheMiddleSendsHerWhereItShows) {
    ASSERT_FALSE(panel->IsAtTop());
    const Ref<FoodPotEntity> pot = WorldTest::Make<FoodPotEntity>(
        "FoodPot", "Pot", [](FoodPotEntity& made) { made.Construct("Pot00"); });
    Get<FoodPotEntityPool>()->RegisterEntity("Pot", pot);
    const auto potArea = [&] {
        return Camera::Main()->WorldToScreen().Bounds(pot->GetNode().GetInChildren<Collider>()->Bounds());
    };
    // With its top so far above her foot, in screen pixels.
    const auto potReaching = [&](float above) {
        pot->GetNode().SetPosition(At(middle.Centre()));
        const float by = middle.min.y + above - potArea().max.y;
        pot->GetNode().SetPosition(pot->GetNode().Position() + At({0, by}) - At({0, 0}));
    };
    // Out of sight at first.
    const auto away = [&] { pot->GetNode().SetPosition(At({-600, 384})); };
    away();
    panel->HideDialog(false);
    Step(3);
    enum class Goes { Top, AbovePot, Stays };
    struct Case {
        const char* name;
        std::vector<float> gifts;
        /// How far above her foot the pot's top reaches, in screen pixels.
        float potAbove;
        Goes goes;
    };
    const float justAbove = middle.max.y + 60;
    const float deep = middle.Height() * 0.7f;
    for (const Case& c :
         std::vector<Case>{{"the top clear", {}, deep, Goes::Top},
                           {"a gift at the top", {top}, 40, Goes::AbovePot},
                           {"a gift at the top, the pot deep under her", {top}, deep, Goes::Stays},
                           {"gifts at the top and just above her", {top, justAbove}, 40, Goes::Stays}}) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GiftEntity>> gifts;
        for (size_t index = 0; index < c.gifts.size(); ++index)
            gifts.push_back(Gift(fmt::format("{} {}", c.name, index), "I_S_S001",
                                 FootAt({middle.Centre().x + 150.0f * index, c.gifts[index]})));
        Come();
        ASSERT_FALSE(panel->IsAtTop()) << "nothing under her as she came in";
        ASSERT_EQ(panel->StandingRect(), middle);
        // The view moves, and the pot comes under her.
        potReaching(c.potAbove);
        Step(10);
        const Rect standing = panel->StandingRect();
        EXPECT_EQ(panel->IsAtTop(), c.goes == Goes::Top);
        if (c.goes == Goes::AbovePot) {
            EXPECT_GE(standing.min.y, potArea().max.y) << "the pot shows below her";
            EXPECT_EQ(panel->GiftsUnder(standing), 0);
        } else if (c.goes == Goes::Stays)
            EXPECT_EQ(standing, middle);
        // Once the view takes the pot away, she stays at the top, but comes down from above the pot, and
        // does not climb after it when it comes back: she rises for a pot once while she speaks.
        away();
        Step(10);
        EXPECT_EQ(panel->StandingRect(), c.goes == Goes::Top ? standing : middle);
        if (c.goes == Goes::AbovePot) {
            potReaching(c.potAbove);
            Step(10);
            EXPECT_EQ(panel->StandingRect(), middle) << "risen again";
            away();
        }
        panel->HideDialog(false);
        for (const Ref<GiftEntity>& gift : gifts) {
            Get<GiftEntityPool>()->DeregisterEntity(gift->GetNode().Name());
            gift->GetNode().Destroy();
        }
        Step();
    }
    // Shown again, she comes in where the scene puts her.
    Come();
    EXPECT_EQ(panel->StandingRect(), middle);
}

// At the foot of a wide screen, where she has not risen, a pot that the view brings under her sends her to
// the top as well, where that hides nothing that a press reaches.
TEST_F(GuideSpeaksTest, APotThatComesUnderHerAtTheFootSendsHerToTheTopWhereThatIsClear) {
    Screen::Set({1280, 720});
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const Ref<FoodPotEntity> pot = WorldTest::Make<FoodPotEntity>(
        "FoodPot", "Pot", [](FoodPotEntity& made) { made.Construct("Pot00"); });
    Get<FoodPotEntityPool>()->RegisterEntity("Pot", pot);
    pot->GetNode().SetPosition(Camera::Main()->ScreenToWorldPoint({-600, 360}));
    Step();
    Await(panel->ShowDialog("Tansy", "Open the gifts", "Treasure!", nullptr, {}));
    Step(90);
    const Rect foot = panel->StandingRect();
    ASSERT_FALSE(panel->IsAtTop());
    ASSERT_LT(foot.max.y, 360) << "at the foot";
    pot->GetNode().SetPosition(Camera::Main()->ScreenToWorldPoint(foot.Centre()));
    Step(10);
    EXPECT_TRUE(panel->IsAtTop());
    EXPECT_FALSE(panel->PotUnder(panel->StandingRect()));
}

class GuideWithHintsTest : public GuideSpeaksTest {
protected:
    GuideWithHintsTest() : GuideSpeaksTest(true) {}
};

// A pot that the view brings under her at the foot, too deep under her to rise above, sends her to the top
// where she hides less there, though the fish that an idle hint is about lies there: she stayed over the pot
// and the eggs beside it while the hint told of a fish that the player had found at the top. Where the top
// hides as much, as a gift there, she stays.
TEST_F(GuideWithHintsTest, APotDeepUnderHerSendsHerToTheTopThoughAnIdleHintsFishLiesThere) {
    Screen::Set({1280, 720});
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const auto at = [](Vec2 screen) { return Camera::Main()->ScreenToWorldPoint(screen); };
    const Ref<FoodPotEntity> pot = WorldTest::Make<FoodPotEntity>(
        "FoodPot", "Pot", [](FoodPotEntity& made) { made.Construct("Pot00"); });
    Get<FoodPotEntityPool>()->RegisterEntity("Pot", pot);
    const Ref<Node> fish = Root().CreateNode("Fish");
    const Ref<SoftGuidanceViewController> hint = Get<SoftGuidanceViewController>();
    struct Case {
        const char* name;
        bool giftAtTop;
        bool atTop;
    };
    for (const Case& c : std::vector<Case>{{"the hint's fish alone at the top", false, true},
                                           {"a gift at the top beside it", true, false}}) {
        SCOPED_TRACE(c.name);
        pot->GetNode().SetPosition(at({-600, 360}));
        Await(panel->ShowDialog("Tansy", "Gain experience", "Beyond that gate", nullptr, {}));
        Step(90);
        const Rect foot = panel->StandingRect();
        ASSERT_FALSE(panel->IsAtTop());
        ASSERT_LT(foot.max.y, 360) << "at the foot";
        // Where she would stand at the top, with no row of the HUD along it.
        const float top = 720 - foot.Height() / 2 - 10;
        fish->SetPosition(at({foot.Centre().x, top}));
        Await(hint->ShowSoftGuidanceFromWorldAsync(fish, "All grown up", {}));
        const Ref<GiftEntity> gift =
            c.giftAtTop ? Gift(c.name, "I_S_S001", at({foot.Centre().x + 250, top}) - Vec2{0, 0.8f})
                        : Ref<GiftEntity>();
        Step(10);
        ASSERT_FALSE(panel->IsAtTop()) << "nothing under her yet";
        // The view moves, and the pot comes under the middle of her panel.
        pot->GetNode().SetPosition(at(foot.Centre()));
        Step(10);
        EXPECT_TRUE(panel->PotUnder(foot));
        EXPECT_EQ(panel->IsAtTop(), c.atTop);
        hint->HideSoftGuidance();
        panel->HideDialog(false);
        if (gift) {
            Get<GiftEntityPool>()->DeregisterEntity(gift->GUID());
            gift->GetNode().Destroy();
        }
        Step();
    }
}

/// A thing of the pond that takes a tap where its shape lies.
class Shell final : public SceneEntity, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventPtr&) override {}
};

// Her frame reaches past her panel's rectangle and takes presses as the rest of it does: an idle hint about a
// thing whose point lay under the frame's edge aimed there, where a tap reached her panel, rather than at the
// part of the thing that shows beyond it.
TEST_F(GuideWithHintsTest, AnIdleHintAimsClearOfHerFrame) {
    Screen::Set({1280, 720});
    const Ref<CameraController> camera = AddCamera();
    // A counter of the HUD where she would stand at the top keeps her at the foot.
    AddContent("scenes/Counter.xml", R"(<Node name="Hud" from="Screen" order="10">
        <Node name="Counter" size="600 200" anchor="top" pos="0 -160"><Image sprite="Kit/ButtonPlain"/><Button/>
        </Node></Node>)");
    stage->Load("Counter");
    Await(panel->ShowDialog("Tansy", "Gain experience", "Beyond that gate", nullptr, {}));
    Step(90);
    const Rect foot = panel->StandingRect();
    const Rect frame = panel->GetNode().FindDescendant("Frame")->WorldRect();
    ASSERT_FALSE(panel->IsAtTop());
    ASSERT_GT(frame.max.y, foot.max.y + 4) << "the frame reaches above the panel's rectangle";
    const Ref<Node> shell = Root().CreateNode("Shell");
    shell->Add<Shell>();
    shell->Add<BoxCollider>()->SetSize({1, 3});
    shell->SetPosition(camera->ScreenToWorldPoint({foot.Centre().x, (foot.max.y + frame.max.y) / 2}));
    const Ref<SoftGuidanceViewController> hint = Get<SoftGuidanceViewController>();
    Await(hint->ShowSoftGuidanceFromWorldAsync(shell, "Tap it", {}));
    Step(10);
    ASSERT_FALSE(panel->IsAtTop());
    const std::optional<Vec2> aim = hint->PointedWorldPoint();
    ASSERT_TRUE(aim) << "the hint shows";
    const Vec2 aimed = camera->WorldToScreenPoint(*aim);
    EXPECT_GT(aimed.y, frame.max.y) << "aimed under her frame's edge";
}

TEST_F(FirstTimeStepsTest, TheSecondLevelReachedWhileTheGuideSpeaksEndsItsStep) {
    AddCamera();
    Run(Make<TutorialReachLevel2>(R"(<TutorialReachLevel2 tutorialID="level2"/>)"));
    ASSERT_EQ(State("level2"), TutorialStates::Started);
    // Before the step listens for it: nothing else will tell of it.
    Get<PlayerLevelManager>()->SetPlayerLevel(2);
    RunFor(1.5);
    EXPECT_EQ(State("level2"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial level2 is complete"));
}

} // namespace
} // namespace game
