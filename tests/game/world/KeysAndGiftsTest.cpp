#include "engine/animation/Animator.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/PopupLimiter.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/Screens.h"
#include "game/shop/ads/IAdService.h"
#include "game/tutorial/CharacterDialog.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/DraggableWidget.h"
#include "game/world/WorldTest.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace game {
namespace {

class KeysAndGiftsTest : public WorldTest {
protected:
    KeysAndGiftsTest() { StartWorld(); }

    InventoryManager& Inventory() { return *Get<InventoryManager>(); }

    Ref<RoomUnlockerEntity> Gate(int room) {
        const Ref<RoomUnlockerEntity> gate = Make<RoomUnlockerEntity>("RoomGate", "Gate");
        gate->Init(room, [this](int opened) { openedRooms.push_back(opened); });
        return gate;
    }

    Ref<GiftEntity> Gift(const std::string& reward) {
        auto record = std::make_shared<EntityBucketGiftData>();
        record->rewardItem = ItemInfo(reward);
        const Ref<GiftEntity> gift =
            Make<GiftEntity>("Gift", "Gift", [&](GiftEntity& made) { made.Init(record); });
        Get<GiftEntityPool>()->RegisterEntity("gift", gift);
        Step();
        return gift;
    }

    // What the turtle guide needs about her to take orders, talk and be pressed.
    void BindGuideServices() {
        BindScreens(Root());
        Root().Bind<PopupLimiter>();
        Root().Bind<CharacterDialogController>();
        Root().Bind<DecorManager>();
        if (!Root().Offers<FishConfigs>())
            Root().BindInstance(std::make_shared<FishConfigs>());
    }

    std::vector<int> openedRooms;
};

TEST_F(KeysAndGiftsTest, AGateSavesItsRoomWithTheKeyThatOpensIt) {
    Inventory().TryModifyAmount(ItemInfo::Key(1));
    const Ref<RoomUnlockerEntity> gate = Gate(3);
    EXPECT_FALSE(gate->OnKeyDroppedHandle({5, 5}));
    EXPECT_EQ(Inventory().GetKeyCount(), 1);

    EXPECT_TRUE(gate->OnKeyDroppedHandle({0, 0}));
    // A game that ends while the key turns finds the room open, and the key gone.
    EXPECT_EQ(Inventory().GetKeyCount(), 0);
    EXPECT_TRUE(Save().mapData.IsRoomUnlocked(3));
    EXPECT_TRUE(openedRooms.empty());
    RunFor(1.5);
    EXPECT_EQ(openedRooms, std::vector<int>{3});
    EXPECT_FALSE(gate->OnKeyDroppedHandle({0, 0}));
}

TEST_F(KeysAndGiftsTest, ADraggedKeyGoesBackIntoItsPanelThoughThePanelMovedMeanwhile) {
    const Ref<Node> panel = Root().CreateNode("Panel");
    const Ref<Node> key = panel->CreateChild("Key");
    key->SetLocalPosition({40, 10});
    const Ref<DraggableWidget> widget = key->Add<DraggableWidget>();
    const auto at = std::make_shared<PointerEvent>();
    at->position = {500, 400};
    widget->OnBeginDrag(at);
    widget->OnDrag(at);
    EXPECT_EQ(key->Position(), at->position);
    // The panel follows its lock as the view moves.
    panel->SetLocalPosition(panel->LocalPosition() + Vec2(-120, 60));
    widget->OnEndDrag(at);
    EXPECT_EQ(key->LocalPosition(), Vec2(40, 10));
}

TEST_F(KeysAndGiftsTest, GatesOfBarredRoomsKeepTheKey) {
    Inventory().TryModifyAmount(ItemInfo::Key(1));
    const Ref<RoomUnlockerEntity> gate = Gate(2);
    EXPECT_TRUE(gate->CheckBlockedBySet());
    EXPECT_FALSE(gate->OnKeyDroppedHandle({0, 0}));
    EXPECT_EQ(Inventory().GetKeyCount(), 1);
    EXPECT_FALSE(Save().mapData.IsRoomUnlocked(2));
    EXPECT_TRUE(Logged("Key dropped, but prerequisite set is not unlocked"));
}

TEST_F(KeysAndGiftsTest, AnOpenedGiftLeavesTheSaveAsItIsGranted) {
    const Ref<GiftEntity> gift = Gift("I_R_C1|2");
    ASSERT_TRUE(Save().entityData.giftDict.contains("gift"));
    gift->OnTap(Tap());
    // Still opening, but its reward cannot be granted a second time by a restart.
    EXPECT_TRUE(gift->IsOpening());
    EXPECT_FALSE(Save().entityData.giftDict.contains("gift"));
    gift->OnTap(Tap());
    RunFor(2);
    EXPECT_FALSE(gift);
    EXPECT_EQ(Get<GiftEntityPool>()->GetEntityNum(), 0);
}

TEST_F(KeysAndGiftsTest, AnEggGiftWithNoFreeSlotStaysClosed) {
    Hear<MessageIDs::OnGiftCollected>();
    const Ref<GiftEntity> gift = Gift("I_E_001");
    gift->OnTap(Tap());
    RunFor(2);
    EXPECT_TRUE(gift);
    EXPECT_FALSE(gift->IsOpening());
    EXPECT_TRUE(Save().entityData.giftDict.contains("gift"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(KeysAndGiftsTest, GiftsLookTheirReward) {
    EXPECT_EQ(Gift("I_R_R1")->EntityRenderer()->GetNode().Parent()->Parent()->Name(), "Rare");
    const Ref<GiftEntity> coins = Gift("SC|50");
    EXPECT_TRUE(coins->IsSpecial());
    EXPECT_EQ(coins->EntityRenderer()->GetNode().Parent()->Parent()->Name(), "Special");
}

TEST_F(KeysAndGiftsTest, GiftsRestInSectorsClockwiseFromAbove) {
    // The fourth of four, drawn at the start of its sector and its shortest distance.
    const Vec2 offset = GiftEntityGroup::OffsetFor(3, 4, 2, 0, 0);
    EXPECT_NEAR(offset.x, -1, 1e-5);
    EXPECT_NEAR(offset.y, 0, 1e-5);
    EXPECT_NEAR(GiftEntityGroup::OffsetFor(0, 4, 2, 0, 1).y, 2, 1e-5);
}

// The guide swims in front of a gift. Busy with a step, she answers neither a tap nor a drag; idle while the
// tutorial's panel shows, she can't give a tip. Either way a tap there reaches the gift. Free, she takes the
// tap for a tip. (That a drag still goes to one who lets only taps through is the router's own test.)
TEST_F(KeysAndGiftsTest, AGuideInFrontOfAGiftLetsATapThatSheDoesNotAnswerThroughToIt) {
    BindGuideServices();
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    const Ref<GiftEntity> gift = Gift("I_R_C1|2");
    const Ref<TutorialCharacterEntity> guide =
        Template<TutorialCharacterEntity>{"TurtleGuide"}.Instantiate(Root().CreateNode("Characters"));
    guide->OnCharacterCreated();
    const Vec2 middle = gift->GetNode().Position() + gift->Footprint().Centre();
    guide->GetNode().SetPosition(middle);
    const Vec2 press = camera->WorldToScreenPoint(middle);
    const auto reached = [&] { return PointerRouter::HitAt(press); };

    guide->StayIdle(CharacterOrderPriorities::Work, 100);
    Step();
    ASSERT_TRUE(guide->HasOrders());
    EXPECT_TRUE(reached()->IsWithin(gift->GetNode())) << "the busy guide keeps the tap";

    guide->CleanAllOrders(CharacterOrderPriorities::Work);
    const Ref<PopupLimiter> limiter = Get<PopupLimiter>();
    const auto panel = Await(limiter->RequestPermission("Panel", 0, PopupLimiter::TutorialPanel, 0, {}));
    Step();
    ASSERT_FALSE(guide->HasOrders());
    ASSERT_TRUE(guide->IsInteractiveNow());
    EXPECT_TRUE(reached()->IsWithin(gift->GetNode())) << "the guide who can't talk keeps the tap";

    limiter->ReleasePermission(panel);
    Step();
    EXPECT_TRUE(reached()->IsWithin(guide->GetNode())) << "the free guide lets the tap through";
}

// An idle hint about the thing that the guide rests on sends her aside, as a pointer of the tutorial
// does, so that the player sees what the hint is about and can press it.
TEST_F(KeysAndGiftsTest, TheGuideSwimsOffWhatAnIdleHintIsAbout) {
    BindGuideServices();
    Root().BindInstance(std::make_shared<SoftGuidanceSettings>());
    Root().Bind<SoftGuidanceViewController>();
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<TutorialCharacterEntity> guide =
        Template<TutorialCharacterEntity>{"TurtleGuide"}.Instantiate(Root().CreateNode("Characters"));
    guide->OnCharacterCreated();
    const Ref<Node> hinted = Root().CreateNode("Hinted");
    const Vec2 spot = guide->GetNode().Position();
    hinted->SetPosition(spot);
    guide->StayIdle(CharacterOrderPriorities::SelfBehaviour, 100);
    const auto covers = [&] {
        const Ref<Collider> touch = guide->GetNode().GetInChildren<Collider>();
        return touch && touch->Bounds().Contains(spot);
    };
    RunFor(2 * TutorialCharacterEntity::STAND_ASIDE_CHECK);
    ASSERT_TRUE(covers()) << "with nothing pointed at, the idle guide stays";

    const Ref<SoftGuidanceViewController> hint = Get<SoftGuidanceViewController>();
    Await(hint->ShowSoftGuidanceFromWorldAsync(hinted, "HINT", {}));
    Step(2);
    ASSERT_EQ(hint->PointedWorldPoint(), std::optional(spot));
    RunFor(4);
    EXPECT_FALSE(covers()) << "the guide still rests on what the hint is about";
}

TEST_F(KeysAndGiftsTest, ATapOnALogIsNoError) {
    const Ref<LogEntity> log = Make<LogEntity>("Log", "Log");
    log->OnTap(Tap());
    EXPECT_TRUE(Logged("On Log Clicked false"));
    EXPECT_FALSE(
        std::ranges::any_of(this->log, [](const LogLine& line) { return line.type == LogType::Error; }));
}

/// Videos that come and go as the test says.
struct Videos final : Object, IAdService {
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(const std::string&) override {}
    bool available = true;
};

TEST_F(KeysAndGiftsTest, TheSnailHidesWhileNoVideoCanBeShownAndComesOutWhenOneCan) {
    const auto videos = std::make_shared<Videos>();
    Root().BindInstance(videos).As<IAdService>();
    Get<PlayerLevelManager>()->SetPlayerLevel(SnailEntity::SNAIL_UNLOCK_LEVEL);
    const Ref<SnailEntity> snail = Make<SnailEntity>("Snail", "Snail");
    const Ref<Animator> animator = snail->GetNode().Get<Animator>();
    // The template waits two seconds before each appearance, and between the checks while it hides.
    RunFor(2.1);
    ASSERT_TRUE(animator->GetBool("DoIntro"));

    videos->available = false;
    videos->OnAdUnavailableEvent.Raise();
    EXPECT_EQ(animator->StateName(), "Idle_Hiding");
    EXPECT_FALSE(animator->GetBool("IsIdle"));
    RunFor(5);
    EXPECT_FALSE(animator->GetBool("DoIntro")) << "it stays hidden while it polls";

    videos->available = true;
    videos->OnAdAvailableEvent.Raise(AdInfo{});
    RunFor(1.5);
    EXPECT_FALSE(animator->GetBool("DoIntro"));
    RunFor(1);
    EXPECT_TRUE(animator->GetBool("DoIntro")) << "it comes out after its delay, with the intro";
}

} // namespace
} // namespace game
