#include "engine/animation/rig/RigRenderer.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/hubs/HudEggSlotView.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/LandingPlaces.h"
#include "game/world/WorldTest.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/unlockers/EventUnlockerEntity.h"
#include "support/PondCamera.h"

namespace game {
namespace {

class EggSlotTest : public WorldTest {
protected:
    EggSlotTest() {
        StartWorld();
        slot = Make<EggSlotEntity>("EggSlot", "EggSlot00_00");
        slot->BuildEntity();
        slot->StartUp();
        Hear<MessageIDs::AbilitySuccess, MessageIDs::OnEggHatched, MessageIDs::OnEggHurried>();
    }

    /// The saved egg of the slot, if any.
    std::shared_ptr<EntityBucketEggSlotData> Saved() {
        return Save().entityData.eggSlotDict.ValueOr("EggSlot00_00");
    }

    Ref<EggSlotEntity> slot;
};

TEST_F(EggSlotTest, TheSaveKeepsAHatchingEggUntilItsFishIsThere) {
    Await(slot->SpawnEgg("001"));
    slot->ForceReadyToHatch();
    const auto egg = Saved();
    ASSERT_TRUE(egg);
    slot->OnTap(Tap());

    // A species never seen takes a while: the slot is empty at once, but a game that ended now would
    // find the egg again on its next start.
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(Saved(), egg);
    RunUntil([&] { return !Saved(); }, 5);
    EXPECT_FALSE(slot->GetNode().IsActive());
}

TEST_F(EggSlotTest, AnEggLaidDuringAHatchStaysInSightAndInTheSave) {
    Await(slot->SpawnEgg("001"));
    slot->ForceReadyToHatch();
    slot->OnTap(Tap());
    Await(slot->SpawnEgg("002"));
    const auto second = Saved();

    RunFor(4);
    EXPECT_EQ(Saved(), second);
    EXPECT_EQ(slot->HatchingSpeciesID(), "002");
    EXPECT_TRUE(slot->GetNode().IsActive());
}

TEST_F(EggSlotTest, AHurryByTheAbilityIsTheWholeOfItsTap) {
    Await(slot->SpawnEgg("001"));
    slot->ActivateHurryEggAbility();
    slot->OnTap(Tap());
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_TRUE(slot->IsReadyToHatch());
    EXPECT_FALSE(slot->IsHurryEggAbilityActive());
    EXPECT_EQ(heard, (std::vector<std::string>{"OnEggHurried 001", "AbilitySuccess"}));

    slot->OnTap(Tap());
    EXPECT_TRUE(slot->IsEmpty());
}

TEST_F(EggSlotTest, CountdownsFollowTheClockAndSurviveAHurry) {
    Await(slot->SpawnEgg("001"));
    EXPECT_EQ(slot->HatchCountdown(), 300);
    Skip(100);
    EXPECT_EQ(slot->HatchCountdown(), 200);
    slot->ForceResetLeftSeconds(3);
    EXPECT_EQ(slot->HatchCountdown(), 3);
    // Hurried, the egg counts from the start of time, which an int would not hold.
    slot->ForceReadyToHatch();
    EXPECT_LT(slot->HatchCountdown(), 0);
    EXPECT_TRUE(slot->IsReadyToHatch());
}

// An egg's tip tells the time left until it hatches: once none is left, its card goes, rather than show a
// clock with no time beside it over an egg that is ready.
TEST_F(EggSlotTest, AnEggsTipGoesOnceNoTimeIsLeft) {
    Await(slot->SpawnEgg("001"));
    const Ref<EggSlotEntityQuickTipStatusPanel> tip =
        Template<EggSlotEntityQuickTipStatusPanel>{"EggQuickTip"}.InstantiateFrom(
            Root(), Root().CreateNode("Holder"));
    ASSERT_TRUE(tip->TryBindEntity(Ref<IHudTarget>(slot)));
    const Ref<Node> card = tip->GetNode().FindDescendant("Card");
    const Ref<Node> time = tip->GetNode().FindDescendant("Time");
    RunFor(1.5);
    ASSERT_TRUE(card->IsActiveInHierarchy());
    EXPECT_FALSE(time->Get<Label>()->Text().empty());

    slot->ForceResetLeftSeconds(2);
    RunFor(3.5);
    EXPECT_FALSE(card->IsActiveInHierarchy());

    // Bound to an egg with time to go, it shows again.
    const Ref<EggSlotEntity> other = Make<EggSlotEntity>("EggSlot", "EggSlot00_01");
    other->BuildEntity();
    other->StartUp();
    Await(other->SpawnEgg("001"));
    ASSERT_TRUE(tip->TryBindEntity(Ref<IHudTarget>(other)));
    RunFor(1.5);
    EXPECT_TRUE(card->IsActiveInHierarchy());
}

TEST_F(EggSlotTest, AnEmptySlotIsReadyButATapDoesNothing) {
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(slot->HatchCountdown(), 0);
    slot->OnTap(Tap());
    EXPECT_TRUE(heard.empty());
    EXPECT_THROW(slot->SetRoomID(3), std::logic_error);
}

// Something of the world that answers a tap, drawn over the egg as a fish that waits in front of it.
class InFront final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventPtr&) override {}
};

class Look final : public Renderer {
public:
    void Draw(DrawQueue&) override {}
};

// An egg that raises its arrow for a tap takes the tap though a fish waits in front of it; one that is not
// yet ready leaves the tap to the fish.
TEST_F(EggSlotTest, AReadyEggTakesATapBeforeAFishInFrontOfIt) {
    const Ref<Camera> camera = Camera::Main() ? Camera::Main() : Root().CreateNode("Camera")->Add<Camera>();
    Await(slot->SpawnEgg("001"));
    Step();
    const Rect area = slot->Area();
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition(area.Centre());
    fish->Add<InFront>();
    fish->CreateChild("Body")->Add<BoxCollider>()->SetSize(area.Size() * 2.0f);
    fish->CreateChild("Look")->Add<Look>()->SetSorting({SortingLayer::Effects, 1000});
    const Vec2 press = camera->WorldToScreenPoint(area.Centre());

    ASSERT_FALSE(slot->IsReadyToHatch());
    EXPECT_TRUE(PointerRouter::HitAt(press)->IsWithin(*fish)) << "an egg still growing";
    slot->ForceReadyToHatch();
    Step();
    ASSERT_TRUE(slot->IsReadyToHatch());
    EXPECT_TRUE(PointerRouter::HitAt(press)->IsWithin(slot->GetNode())) << "a ready egg, with its arrow up";
}

TEST_F(EggSlotTest, WhatLandsKeepsClearOfASlotThatIsEmptyForNow) {
    // An egg may come into the slot at any time, and a gift that had landed on it would then cover it.
    Root().Bind<LandingPlaces>();
    const Ref<LandingPlaces> places = Get<LandingPlaces>();
    for (const bool empty : {true, false}) {
        if (!empty)
            Await(slot->SpawnEgg("001"));
        ASSERT_EQ(slot->IsEmpty(), empty);
        const Rect area = slot->Area();
        const Vec2 half{0.5f, 0.5f};
        const std::vector<Vec2> wanted{area.Centre()};
        const Vec2 place = LandingPlaces::Find(places->GroundNow(), {-half, half}, wanted).front();
        EXPECT_FALSE(area.Overlaps({place - half, place + half})) << (empty ? "empty" : "with an egg");
    }
}

// The baby is centred on the shell on both axes: a figure whose root is at its tail or its belly would
// otherwise hang off the egg.
TEST_F(EggSlotTest, TheBabyInsideSitsInTheMiddleOfItsShell) {
    Await(slot->SpawnEgg("001"));
    const Ref<EggSlotEntityShape> shape = slot->GetActiveShape();
    auto species =
        std::make_shared<EntityStatsItem>(*RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "001"));
    species->skeletonType = "Carp";
    // As the content's sets have it; the test's table leaves it at nothing.
    if (const auto set = species->SetDetails())
        set->eggSize = 1;
    Await(shape->EnablePreview(true, species));
    const Rect shell = shape->Shell()->Get<SpriteRenderer>()->Bounds();
    const Rect baby = shape->FishPreview()->Bounds();
    ASSERT_FALSE(baby.IsEmpty());
    EXPECT_LE(baby.Size().x, shell.Size().x);
    EXPECT_NEAR(baby.Centre().x, shell.Centre().x, shell.Size().x * 0.05f);
    EXPECT_NEAR(baby.Centre().y, shell.Centre().y, shell.Size().y * 0.05f);
}

TEST_F(EggSlotTest, ShellsScaleBySize) {
    EXPECT_FLOAT_EQ(EggSlotEntity::ShellScaleFor("SMALL"), 1.0f);
    EXPECT_FLOAT_EQ(EggSlotEntity::ShellScaleFor("EXTRA LARGE"), 1.15f);
    EXPECT_FLOAT_EQ(EggSlotEntity::ShellScaleFor(""), 1.08f);
}

} // namespace
} // namespace game

namespace game {
namespace {

/// The pond's camera over the world, and what lays new eggs in it.
class NewEggLooksTest : public WithPondCamera<WorldTest> {
protected:
    NewEggLooksTest() {
        StartWorld();
        camera = MakePondCamera(Root().CreateNode("Camera"))->Get<CameraController>();
        Root().BindInstance(Content::LoadConfig<PondConfigs>());
        spawner = Root().Create<SceneEntitySpawner>();
    }

    Ref<CameraController> camera;
    std::shared_ptr<SceneEntitySpawner> spawner;
};

// The eggs that a chest brings out come one after another, each with a look at it: the first is taken, the
// next refused while it plays, and the one after that is taken once the first has ended. The refused one's
// zoom back, after its wait, cut that look short and gave the player the camera while it played, so that
// the look at the egg after it took its place too.
TEST_F(NewEggLooksTest, TheZoomBackOfARefusedLookAtANewEggLeavesTheNextLookToPlayOut) {
    const struct {
        float at;
        Vec2 egg;
    } eggs[] = {{0, {-20, 0}}, {0.4f, {0, 10}}, {1.2f, {20, 0}}, {1.6f, {0, -10}}};
    size_t laid = 0;
    for (float now = 0; now < 2.3f; now += FRAME) {
        if (laid < std::size(eggs) && now >= eggs[laid].at)
            spawner->PanAndZoomCamera(eggs[laid++].egg, 1, 1).Forget();
        if (std::abs(now - 1.5f) < FRAME / 2)
            EXPECT_TRUE(camera->LockCamera) << "the look at the third egg holds the player's hand";
        Step();
    }
    EXPECT_FALSE(camera->IsAutoSequencePlaying()) << "the look at the third egg has ended";
    EXPECT_TRUE(camera->IsInView(eggs[2].egg) && !camera->IsInView(eggs[3].egg)) << "where it looked";
    EXPECT_GT(camera->Position().x, 12) << "all the way";
}

class EventChestSlotsTest : public WorldTest {
protected:
    EventChestSlotsTest() { StartWorld(); }

    Ref<EggSlotEntity> Slot(const std::string& name, Vec2 position, const std::string& species = {}) {
        const Ref<EggSlotEntity> slot = Make<EggSlotEntity>("EggSlot", name);
        slot->GetNode().SetPosition(position);
        slot->BuildEntity();
        slot->StartUp();
        if (!species.empty())
            Await(slot->SpawnEgg(species));
        return slot;
    }
};

TEST_F(EventChestSlotsTest, AChestFreesDueEggsFirstThenTheNearestAndNeverMoreThanThereAre) {
    const Ref<EggSlotEntity> empty = Slot("A", {0, 0});
    const Ref<EggSlotEntity> farDue = Slot("B", {9, 0}, "001");
    const Ref<EggSlotEntity> near = Slot("C", {1, 0}, "001");
    const Ref<EggSlotEntity> far = Slot("D", {5, 0}, "001");
    farDue->ForceReadyToHatch();
    const std::vector<Ref<EggSlotEntity>> slots{empty, farDue, near, far};

    using List = std::vector<Ref<EggSlotEntity>>;
    EXPECT_EQ(EventUnlockerEntity::SlotsToFree(slots, 1, {0, 0}), List{});
    EXPECT_EQ(EventUnlockerEntity::SlotsToFree(slots, 3, {0, 0}), (List{farDue, near}));
    // With more eggs than slots, every egg is freed; the rest of the eggs wait as gifts.
    EXPECT_EQ(EventUnlockerEntity::SlotsToFree(slots, 9, {0, 0}), (List{farDue, near, far}));
}

} // namespace
} // namespace game
