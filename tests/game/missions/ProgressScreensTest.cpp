#include "engine/data/Content.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/constants/FishConfigs.h"
#include "foundation/data/DatabaseTable.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"
#include "game/missions/LevelUpView.h"
#include "game/missions/MilestoneView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategyFactory.h"
#include "game/missions/MissionsMenu.h"
#include "game/missions/XPController.h"
#include "game/missions/XPLevelBar.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/MapView.h"
#include "game/shell/scenes/ErrorDialogController.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/world/pools/FishEntityPool.h"
#include "login/persistence/ErrorLogging.h"
#include "support/PondCamera.h"

namespace game {
namespace {

/// The screens that celebrate progress, over the pond's rules and a camera that can follow a fish.
class ProgressScreensTest : public WithPondCamera<HudTest> {
protected:
    ProgressScreensTest() {
        species.insert(species.find(R"("id": "001")"),
                       R"("skeletonType": "Carp", "hunger": 3, "speed": 0.5, "rotSpeed": 1, "scale": 1, )");
        // Two levels beyond ten, so that a level of two numerals is not the top one.
        levels.insert(levels.rfind(']'), R"(, {"id": "k", "level": 11, "xpRequired": 200},
                                             {"id": "l", "level": 12, "xpRequired": 200})");
        Root().Bind<PopupLimiter>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<LevelUpViewController>();
        Root().Bind<MilestoneController>();
        Root().Bind<XPController>();
        Root().Bind<MissionManager>();
        Root().Bind<MissionStrategyFactory>();
        Root().Bind<MissionsMenuController>();
        Root()
            .BindInstance(std::make_shared<DatabaseTable<MissionDefinition>>(
                DatabaseTable<MissionDefinition>::ParseRecords(Json::Parse("[]"))))
            .As<IDatabaseTable<MissionDefinition>>();
        Root().BindInstance(Content::LoadConfig<PondConfigs>());
        Root().BindInstance(std::make_shared<FishConfigs>());
        pond = Root().CreateNode("Pond");
        StartWorld();
        camera = MakePondCamera(pond);
        Await(Get<HudFlyingWidgetViewController>()->LoadView({}));
        levelUps = Get<LevelUpViewController>();
        milestones = Get<MilestoneController>();
    }

    /// A popup once it has shown itself and its buttons act.
    template <class TView>
    Ref<TView> Interactable(const Ref<TView>& view) {
        RunUntil([&] { return view && view->IsInteractable(); }, 5);
        return view;
    }

    /// The component of that kind on the node of that name, anywhere in the popup.
    template <class T>
    static Ref<T> Named(const Ref<Node>& root, const std::string& name, const std::string& parent = {}) {
        for (const Ref<T>& component : root->GetAllInChildren<T>(Inactive::Include))
            if (component->GetNode().Name() == name &&
                (parent.empty() || component->GetNode().Parent()->Name() == parent))
                return component;
        throw std::out_of_range("no " + name);
    }

    /// Empty while the image is hidden.
    static std::string SpriteOf(const Ref<Node>& root, const std::string& name) {
        const Ref<Image> image = Named<Image>(root, name);
        return image->GetNode().IsActive() ? image->GetSprite()->Key() : std::string();
    }

    Ref<FishEntity> Fish() {
        const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(pond);
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = "001";
        fish->SetGUID("fish");
        Save().entityData.fishDict["fish"] = bucket;
        Await(fish->Init(Get<IDatabaseTable<SetStatsItem>>()->GetItemSynchronous("S001"),
                         Get<IDatabaseTable<EntityStatsItem>>()->GetItemSynchronous("001"), bucket, {20, 5},
                         false, 1, {}));
        Get<FishEntityPool>()->RegisterEntity("fish", fish);
        fish->StartUp();
        return fish;
    }

    Ref<Node> pond;
    Ref<Node> camera;
    Ref<LevelUpViewController> levelUps;
    Ref<MilestoneController> milestones;
};

// Two levels reached at once show one after the other, under one hold of the screen.
TEST_F(ProgressScreensTest, LevelsReachedTogetherShowInTurnWithTheirNumerals) {
    const Task<> first = levelUps->QueueLevelUpAsync(7, {});
    const Task<> second = levelUps->QueueLevelUpAsync(10, {});
    Ref<LevelUpView> view = levelUps->View();
    RunUntil([&] { return static_cast<bool>(view = levelUps->View()); }, 5);
    EXPECT_TRUE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
    // Before it has shown itself, the button does nothing.
    view->OnConfirmButtonClicked();
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Tens"), "");
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Ones"), "Missions/FancyNumeral7");
    Interactable(view)->OnConfirmButtonClicked();
    view->OnConfirmButtonClicked();

    RunUntil([&] { return levelUps->View() && levelUps->View() != view; }, 5);
    view = Interactable(levelUps->View());
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Tens"), "Missions/FancyNumeral1");
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Ones"), "Missions/FancyNumeral0");
    view->OnConfirmButtonClicked();
    Await(second, 5);
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(levelUps->IsLoaded());
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
    EXPECT_EQ(sounds->Count("SFX/stg_level_up"), 1);
}

// A run of popups that is given up, while it waits for the screen or while a popup shows, gives the screen
// back, and the next level reached shows as ever.
TEST_F(ProgressScreensTest, ALevelUpGivenUpGivesTheScreenBack) {
    const Ref<PopupLimiter> limiter = Get<PopupLimiter>();
    const Task<PopupLimiter::Request> other =
        limiter->RequestPermission("Other", 10, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {});
    const CancellationSource waiting;
    const Task<> waited = levelUps->QueueLevelUpAsync(2, waiting.Token());
    const Task<> joined = levelUps->QueueLevelUpAsync(3, {});
    waiting.Cancel();
    RunUntil([&] { return waited.IsDone() && joined.IsDone(); }, 2);
    limiter->ReleasePermission(other.Result());
    RunFor(0.5);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));
    EXPECT_FALSE(levelUps->IsLoaded());

    const CancellationSource showing;
    const Task<> shown = levelUps->QueueLevelUpAsync(4, showing.Token());
    RunUntil([&] { return static_cast<bool>(levelUps->View()); }, 5);
    Interactable(levelUps->View());
    showing.Cancel();
    RunUntil([&] { return shown.IsDone() && !levelUps->IsLoaded(); }, 2);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));

    const Task<> next = levelUps->QueueLevelUpAsync(5, {});
    RunUntil([&] { return static_cast<bool>(levelUps->View()); }, 5);
    EXPECT_EQ(SpriteOf(&Interactable(levelUps->View())->GetNode(), "Ones"), "Missions/FancyNumeral5");
    levelUps->View()->OnConfirmButtonClicked();
    Await(next, 5);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));
}

// The level-up and the milestone popups are asked for before they show, and cover the map from the moment
// that their screens begin to load, so that nothing else starts over the pond in between. The missions menu
// covers it once it is open.
TEST_F(ProgressScreensTest, TheMapCountsAsCoveredWhileALevelUpOrAFindLoads) {
    Root().Bind<ErrorLoggingManager>();
    Root().Bind<ErrorLoggingBlocker>();
    Root().Bind<FaderSceneController>();
    Root().Bind<MasterCancellation>();
    Root().Bind<ErrorDialogController>();
    const auto map = Root().Create<MapViewController>();
    EXPECT_FALSE(map->MapObscured());
    struct Case {
        Ref<SceneController> screen;
        bool coveredWhileLoading;
    };
    for (const auto& [screen, coveredWhileLoading] :
         std::vector<Case>{{levelUps, true}, {milestones, true}, {Get<MissionsMenuController>(), false}}) {
        const Task<> loading = screen->LoadView({});
        ASSERT_TRUE(screen->IsLoading() && !screen->IsLoaded()) << screen->SceneName();
        EXPECT_EQ(map->MapObscured(), coveredWhileLoading) << screen->SceneName();
        Await(loading);
        EXPECT_TRUE(map->MapObscured()) << screen->SceneName();
        Await(screen->UnloadView());
        EXPECT_FALSE(map->MapObscured()) << screen->SceneName();
    }
}

TEST_F(ProgressScreensTest, TheTopLevelShowsXPAndItsOwnHeadline) {
    const int top = Get<PlayerLevelManager>()->MaxLevel();
    const Task<> shown = levelUps->QueueLevelUpAsync(top, {});
    RunUntil([&] { return static_cast<bool>(levelUps->View()); }, 5);
    const Ref<LevelUpView> view = Interactable(levelUps->View());
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Tens"), "Missions/FancyX");
    EXPECT_EQ(SpriteOf(&view->GetNode(), "Ones"), "Missions/FancyP");
    EXPECT_EQ(Named<LocalisedText>(&view->GetNode(), "Title")->Key(), "MAX_LEVEL_REACHED");
    view->OnConfirmButtonClicked();
    Await(shown, 5);
}

// The bar fills level by level, and tells of each level it passes.
TEST_F(ProgressScreensTest, TheBarCrossesEachLevelItPassesAndEndsOnWhatIsLeft) {
    const Ref<XPController> controller = Get<XPController>();
    Await(controller->LoadView({}));
    const Ref<XPLevelBar> bar = controller->View()->LevelBar();
    std::vector<int> reached;
    const Subscription heard = bar->OnLevelReached.Subscribe([&](int level) { reached.push_back(level); });
    controller->AddXP(100 + 150 + 30);
    EXPECT_EQ(Get<PlayerLevelManager>()->PlayerLevel(), 3);
    RunUntil([&] { return !bar->IsAnimating(); }, 10);
    EXPECT_EQ(reached, (std::vector<int>{2, 3}));
    EXPECT_EQ(bar->CurrentLevel(), 3);
    EXPECT_EQ(bar->CurrentXP(), 30);
    // Each level reached waits for its popup.
    RunUntil([&] { return levelUps->IsLoaded(); }, 5);
    EXPECT_EQ(levelUps->LevelsToShow(), (std::deque<int>{2, 3}));
}

// Experience flies to the place of the bar, which is its middle, where the HUD pins it by its corner beside
// the settings button.
TEST_F(ProgressScreensTest, ExperienceFliesToTheMiddleOfTheBar) {
    const Ref<XPController> controller = Get<XPController>();
    Await(controller->LoadView({}));
    Step(2);
    const Ref<Node> bar = controller->XPBarTransform();
    EXPECT_LT(glm::distance(bar->Position(), bar->WorldRect().Centre()), 1);
}

// Popups that arrive together show in turn; while the crab's board is open, new ones are dropped.
TEST_F(ProgressScreensTest, DiscoveriesShowInTurnAndNoneWhileBlocked) {
    MessagePost::Broadcast(MessageIDs::BlockMilestonePopup);
    const Task<> dropped = milestones->QueueDecorDiscoveredAsync("I_D2_001", {});
    EXPECT_TRUE(dropped.IsDone());
    MessagePost::Broadcast(MessageIDs::UnblockMilestonePopup);

    const Task<> decor = milestones->QueueDecorDiscoveredAsync("I_D2_001", {});
    const Task<> milestone = milestones->QueueSpeciesMilestoneAsync("001", {});
    const Task<> stone = milestones->QueueSetStoneDiscoveredAsync("I_S_S001", {});
    EXPECT_EQ(milestones->MilestonesToShow().size(), 3u);
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    Interactable(milestones->View())->OnConfirmButtonClicked();

    // A species' milestone names the species where the title is read.
    RunUntil([&] { return milestones->View() && milestones->MilestonesToShow().size() == 2; }, 5);
    Ref<MilestoneView> view = Interactable(milestones->View());
    EXPECT_EQ(Named<Label>(&view->GetNode(), "Title", "MainPart")->Text(),
              Get<ItemLocalizer>()->GetLocalisedNameForItem(ItemInfo("001")));
    view->OnConfirmButtonClicked();

    RunUntil([&] { return milestones->View() && milestones->MilestonesToShow().size() == 1; }, 5);
    view = Interactable(milestones->View());
    EXPECT_TRUE(Named<Label>(&view->GetNode(), "Title", "SetStonePart")->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(Named<Label>(&view->GetNode(), "Title", "MainPart")->GetNode().IsActiveInHierarchy());
    view->OnConfirmButtonClicked();
    Await(stone, 5);
    EXPECT_TRUE(decor.IsDone() && milestone.IsDone());
    EXPECT_FALSE(milestones->IsLoaded());
}

// Escape closes a find as its button does, one find to a press, and leaves nothing behind to hear the next.
TEST_F(ProgressScreensTest, EscapeClosesEachFindInTurn) {
    const Task<> decor = milestones->QueueDecorDiscoveredAsync("I_D2_001", {});
    const Task<> stone = milestones->QueueSetStoneDiscoveredAsync("I_S_S001", {});
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    Interactable(milestones->View());
    PressBack();
    RunUntil([&] { return milestones->View() && milestones->MilestonesToShow().size() == 1; }, 5);
    EXPECT_FALSE(stone.IsDone());

    Interactable(milestones->View());
    PressBack();
    Await(stone, 5);
    EXPECT_TRUE(decor.IsDone());
    EXPECT_FALSE(milestones->IsLoaded());
    // With nothing open, the press goes nowhere.
    PressBack();
    RunFor(0.5);
    EXPECT_FALSE(milestones->IsLoaded());
}

// A run of finds given up, while it waits for the screen or while a find is shown, gives the screen back, and
// the next find starts a run of its own rather than waiting for the lost one.
TEST_F(ProgressScreensTest, FindsGivenUpGiveTheScreenBack) {
    const Ref<PopupLimiter> limiter = Get<PopupLimiter>();
    const Task<PopupLimiter::Request> other =
        limiter->RequestPermission("Other", 10, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {});
    const CancellationSource waiting;
    const Task<> waited = milestones->QueueDecorDiscoveredAsync("I_D2_001", waiting.Token());
    const Task<> joined = milestones->QueueSetStoneDiscoveredAsync("I_S_S001", {});
    RunFor(0.2);
    waiting.Cancel();
    RunUntil([&] { return waited.IsDone() && joined.IsDone(); }, 2);
    limiter->ReleasePermission(other.Result());
    RunFor(0.5);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));
    EXPECT_FALSE(milestones->IsLoaded());
    EXPECT_TRUE(milestones->MilestonesToShow().empty());

    const CancellationSource showing;
    const Task<> shown = milestones->QueueDecorDiscoveredAsync("I_D2_001", showing.Token());
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    Interactable(milestones->View());
    showing.Cancel();
    RunUntil([&] { return shown.IsDone() && !milestones->IsLoaded(); }, 2);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));

    const Task<> next = milestones->QueueSetStoneDiscoveredAsync("I_S_S001", {});
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    Interactable(milestones->View())->OnConfirmButtonClicked();
    Await(next, 5);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));
}

// Finds wait while another full-screen popup, such as a festival's farewell, holds the screen, and keep it
// until the last of them is closed.
TEST_F(ProgressScreensTest, DiscoveriesWaitTheirTurnAmongFullScreenPopups) {
    const Ref<PopupLimiter> popups = Get<PopupLimiter>();
    const Task<PopupLimiter::Request> farewell =
        popups->RequestPermission("Farewell", 20, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {});
    ASSERT_TRUE(farewell.IsDone());
    const Task<> decor = milestones->QueueDecorDiscoveredAsync("I_D2_001", {});
    RunFor(2);
    EXPECT_FALSE(milestones->IsLoaded());

    popups->ReleasePermission(farewell.Result());
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    const Task<PopupLimiter::Request> next =
        popups->RequestPermission("Next", 20, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {});
    RunFor(1);
    EXPECT_FALSE(next.IsDone()) << "the find holds the screen";
    Interactable(milestones->View())->OnConfirmButtonClicked();
    Await(decor, 5);
    Await(next, 1);
}

// A new species' popup closes itself. Once it begins to hide, a fish of the species that comes is not
// followed, neither before the popup has gone nor after.
TEST_F(ProgressScreensTest, ANewSpeciesPopupClosesItselfAndForgetsTheFishItWaitedFor) {
    const Task<> closedByItself = milestones->QueueSpeciesDiscoveredAsync("001", {});
    Await(closedByItself, 10);
    EXPECT_FALSE(milestones->IsLoaded());

    const Vec2 before = camera->Position();
    const Task<> closed = milestones->QueueSpeciesDiscoveredAsync("001", {});
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    Interactable(milestones->View())->OnConfirmButtonClicked();
    Fish();
    Await(closed, 5);
    RunFor(2);
    EXPECT_EQ(camera->Position(), before);
}

// While the guide speaks, the camera keeps a new species' fish above her panel, and so higher on the screen
// than its middle: the banner that names the species leaves that fish in sight.
TEST_F(ProgressScreensTest, ANewSpeciesBannerLeavesTheFishThatTheCameraFollowsInSight) {
    const Ref<Node> panel = Root().CreateNode("Panel");
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, panel);
    const Ref<FishEntity> fish = Fish();
    const Task<> closed = milestones->QueueSpeciesDiscoveredAsync("001", {});
    RunUntil([&] { return static_cast<bool>(milestones->View()); }, 5);
    const Ref<MilestoneView> view = Interactable(milestones->View());
    RunFor(1);
    const Rect banner = view->GetNode().FindDescendant("NewSpeciesPanel")->WorldRect();
    const Vec2 seen = camera->Get<Camera>()->WorldToScreenPoint(fish->GetNode().Position());
    // Screen points count upwards; the fish's body reaches some fifty pixels above its middle.
    EXPECT_LT(seen.y + 50, banner.min.y);
    view->OnConfirmButtonClicked();
    Await(closed, 5);
}

} // namespace
} // namespace game
