/*
 * Checks how a pool of entities keeps its entries by GUID and hears of entities that leave.
 * Registering ties an entity to the pool, so that DestroySelf on the entity announces the
 * departure and takes the entry out. The tests cover that path, repeated and replaced
 * registrations, and the quiet ways out that announce nothing.
 */
#include "game/world/pools/EntityPoolBase.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class Pebble final : public SceneEntity {};

class PebblePool final : public EntityPoolBase<Pebble> {};

class EntityPoolTest : public EngineTest {
protected:
    Ref<Pebble> MakePebble(const std::string& name) { return Root().CreateNode(name)->Add<Pebble>(); }

    std::shared_ptr<PebblePool> pool = std::make_shared<PebblePool>();
};

TEST_F(EntityPoolTest, AnEntityThatDestroysItselfHasLeftBeforeItGoes) {
    const Ref<Pebble> pebble = MakePebble("A");
    pool->RegisterEntity("a", pebble);
    int left = 0;
    const Subscription counting = pool->OnEntityDeregistered.Subscribe([&] {
        ++left;
        // Listeners run inside DestroySelf while the node still exists, so they can still use the
        // entity that is leaving.
        EXPECT_FALSE(pebble->GetNode().IsDestroyed());
    });

    pebble->DestroySelf();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(pool->GetEntityNum(), 0);
    EXPECT_FALSE(pool->GetEntityByGuid("a"));
    EXPECT_TRUE(Logged("Unable to find entity with GUID a"));

    // Gone already, it tells nobody a second time.
    Step();
    EXPECT_EQ(left, 1);
}

TEST_F(EntityPoolTest, RegisteringAgainKeepsOneEntryInItsFirstPlace) {
    const Ref<Pebble> first = MakePebble("A");
    pool->RegisterEntity("a", first);
    pool->RegisterEntity("b", MakePebble("B"));
    pool->RegisterEntity("a", first);
    EXPECT_TRUE(Logged("Entity a is already registered"));
    ASSERT_EQ(pool->GetEntityNum(), 2);
    EXPECT_EQ(pool->EntityDict().begin()->first, "a");

    // Listening once, it leaves once.
    int left = 0;
    const Subscription counting = pool->OnEntityDeregistered.Subscribe([&] { ++left; });
    first->DestroySelf();
    EXPECT_EQ(left, 1);
    // The entity keeps its GUID after it has left the pool.
    EXPECT_EQ(first->GUID(), "a");
}

TEST_F(EntityPoolTest, AReplacedEntityStillTakesTheEntryWithItWhenItGoes) {
    const Ref<Pebble> first = MakePebble("A");
    const Ref<Pebble> second = MakePebble("B");
    pool->RegisterEntity("a", first);
    pool->RegisterEntity("a", second);
    EXPECT_EQ(pool->GetEntityByGuid("a"), second);

    // The entry is removed by GUID, not by who holds it: the first pebble's departure takes out
    // "a", though the second stands there by now.
    first->DestroySelf();
    EXPECT_EQ(pool->GetEntityNum(), 0);
}

TEST_F(EntityPoolTest, CleaningUpForgetsQuietlyAndListsSkipWhatHasGone) {
    const Ref<Pebble> kept = MakePebble("A");
    const Ref<Pebble> unloaded = MakePebble("B");
    pool->RegisterEntity("a", kept);
    pool->RegisterEntity("b", unloaded);
    // Destroying the node directly, instead of through DestroySelf, leaves a dead reference that
    // Entities() has to pass over.
    unloaded->GetNode().Destroy();
    EXPECT_EQ(pool->Entities(), PebblePool::List{kept});

    int left = 0;
    const Subscription counting = pool->OnEntityDeregistered.Subscribe([&] { ++left; });
    pool->CleanUp();
    EXPECT_TRUE(pool->Entities().empty());
    EXPECT_EQ(left, 0);
    // Leaving a pool that has forgotten it changes nothing, though it is still announced.
    kept->DestroySelf();
    // CleanUp dropped the entries but not the tie to the entity, so the count goes from 0 to 1
    // here.
    EXPECT_EQ(left, 1);
}

} // namespace
