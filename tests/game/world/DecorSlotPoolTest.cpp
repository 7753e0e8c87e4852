/*
 * Checks what the pool of decoration slots reports as decorations are placed, and what event
 * chests do to those slots and to their own pool. Both fixtures start the decoration world in
 * their constructors, so a test begins with empty slots and fills them through Place, by item id
 * and slot name. The pool tests then query the pool directly. The chest tests either take one
 * chest through build, show and tap, or register chests by hand and remove them together.
 */
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {
namespace {

class DecorSlotPoolTest : public DecorTest {
protected:
    DecorSlotPoolTest() {
        StartDecor();
        pool = Get<DecorSlotEntityPool>();
    }

    Ref<DecorSlotEntityPool> pool;
};

TEST_F(DecorSlotPoolTest, ThePondWaitsOnlyForDecorationsThatYieldInTime) {
    // -1 means that no placed decoration gives a time to wait for; an empty pond and one with only
    // a lasting ability answer alike.
    EXPECT_EQ(pool->GetMaxDecorYieldWaitTime(), -1);
    EXPECT_EQ(pool->GetEmptyDecorSlots().size(), 3u);

    // A lasting ability counts down from the start of time; it must not put a notice decades ahead.
    Place("I_D2_007", "a");
    EXPECT_EQ(pool->GetMaxDecorYieldWaitTime(), -1);

    const Ref<DecorDisplay> coins = Place("I_D2_004", "b");
    const int wait = coins->YieldCountdown();
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 180);
    EXPECT_EQ(pool->GetMaxDecorYieldWaitTime(), wait);
    EXPECT_EQ(pool->GetEmptyDecorSlots().size(), 1u);
}

TEST_F(DecorSlotPoolTest, PlacedDecorationsAreFoundByIdSetAndRarity) {
    Place("I_D2_004", "a");
    Place("I_D2_003", "b");
    EXPECT_EQ(pool->GetInSceneDecorCount(), 2);
    EXPECT_EQ(pool->GetInSceneDecorCount("I_D2_003"), 1);
    // Set and rarity narrow the count together, and the empty id leaves the species open: of the
    // two placed, just one is a Rare of D2001.
    EXPECT_EQ(pool->GetInSceneDecorCount({}, "D2001", Rarity::Rare), 1);
    EXPECT_EQ(pool->GetInSceneDecorCount({}, "D2002"), 0);
    EXPECT_EQ(pool->GetInSceneEventDecor("S001").size(), 1u);
    // An unknown guid gives an empty reference and logs no error, so a caller may probe for a
    // slot.
    EXPECT_FALSE(pool->GetDecorSlotByGUID("nowhere"));
    EXPECT_FALSE(Logged("Unable to find entity"));
}

} // namespace
} // namespace game

#include "engine/scene/Factory.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/unlockers/EventUnlockerEntity.h"

namespace game {
namespace {

class EventChestDecorTest : public DecorTest {
protected:
    EventChestDecorTest() {
        Root().Bind<EggSlotEntityPool>();
        StartDecor();
    }
};

TEST_F(EventChestDecorTest, DecorationsBeyondTheOpenSlotsWaitInTheInventory) {
    const Ref<EventUnlockerEntity> chest =
        Instantiate("EventChest", Root().CreateNode("Pond"))->Get<EventUnlockerEntity>();
    Place("I_D2_001", "a");
    Await(chest->BuildEntity("S001", std::vector<ItemInfo>(4, ItemInfo("I_D2_003"))));
    Await(chest->ShowUp());
    chest->EnableTap();
    chest->OnTap(std::make_shared<PointerEvent>());
    // The reference turns false once the chest is destroyed, so the slots are read only after it
    // has gone.
    RunUntil([&] { return !chest; }, 20);

    for (const char* slot : {"a", "b", "c"})
        EXPECT_EQ(Slot(slot)->DecorDisplayChild()->DecorData()->speciesID, "I_D2_003") << slot;
    // The one that stood in a slot went back, and so did the fourth of the chest's.
    EXPECT_TRUE(Stored("I_D2_001"));
    EXPECT_TRUE(Stored("I_D2_003"));
}

// At a festival's end every chest of it that is still shut goes from the pond, and nothing else of the
// festival's pool does.
TEST_F(EventChestDecorTest, EveryShutChestGoesAtTheFestivalsEnd) {
    Root().Bind<EventEntityPool>();
    const Ref<EventEntityPool> pool = Get<EventEntityPool>();
    const Ref<Node> pond = Root().CreateNode("Pond");
    std::vector<Ref<EventUnlockerEntity>> chests;
    for (const char* guid : {"ChestA", "ChestB"}) {
        chests.push_back(Instantiate("EventChest", pond)->Get<EventUnlockerEntity>());
        Await(chests.back()->BuildEntity("S001", {ItemInfo("I_D2_003")}));
        pool->RegisterEntity(guid, chests.back().As<SceneEntity>());
    }
    // A plain SceneEntity under the same node and in the same pool, so the removal has to pick out
    // chests by what they are.
    const Ref<SceneEntity> other = pond->CreateChild("Other")->Add<SceneEntity>();
    pool->RegisterEntity("Other", other);

    PlayerEventStrategy::RemoveEventUnlockers(*pool);
    Step(2);
    for (const Ref<EventUnlockerEntity>& chest : chests)
        EXPECT_FALSE(chest);
    EXPECT_TRUE(other);
    EXPECT_EQ(pool->Entities().size(), 1u);
}

} // namespace
} // namespace game
