/*
 * Sets up the small world in which the creature tests run and makes fish for it. The constructor
 * fills the root container, fixes the clock and creates one set and the pond. A test then
 * describes a species with Species and hands it to MakeFish, which creates the saved data and the
 * living fish together under one guid. Species and set are tied by the id "S001".
 */
#include "CreatureFixture.h"

#include "foundation/TimeManager.h"
#include "foundation/assets/AssetLoader.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/BuffManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SimplePools.h"

using namespace game;

CreatureFixture::CreatureFixture() {
    Root().Bind<TimeManager>();
    Root().Bind<PeloraGameData>();
    Root().Bind<AssetLoader>();
    Root().Bind<GlobalEntitySpawner>();
    Root().Bind<FishEntityPool>();
    Root().Bind<FoodPotEntityPool>();
    Root().Bind<LogEntityPool>();
    // Bound under the interface, so code that asks for IAudioController receives the fixture's own
    // object.
    Root().BindInstance(sounds).As<IAudioController>();
    Root().BindInstance(configs);
    Root().BindInstance(std::make_shared<PondConfigs>());
    // Paying for food, rewards and buffs need the platform and the tables; the fish here are fed and
    // released without them.
    Root().BindInstance(std::shared_ptr<CurrencyManager>());
    Root().BindInstance(std::shared_ptr<InventoryManager>());
    Root().BindInstance(std::shared_ptr<BuffManager>());
    Root().BindInstance(std::shared_ptr<FishFeedRewardManager>());
    Root().BindInstance(std::shared_ptr<FishReleaseRewardManager>());
    // Has to follow the binding of TimeManager. Feeding times are counted back from this clock, so
    // a fixed start keeps them repeatable.
    Root().Resolve<TimeManager>()->SetEpoch(START_TIME);
    set = std::make_shared<SetStatsItem>();
    set->id = "S001";
    set->validFood = "I_F_TEST";
    pond = Root().CreateNode("Pond");
}

// Each call returns a fresh object, so a test can change one species without touching another.
std::shared_ptr<EntityStatsItem> CreatureFixture::Species(std::string id, std::vector<std::string> flags,
                                                          std::string figure) const {
    auto species = std::make_shared<EntityStatsItem>();
    species->id = std::move(id);
    species->set = "S001";
    species->skeletonType = std::move(figure);
    species->hunger = 3;
    species->time = 600;
    species->speed = 0.5f;
    species->rotSpeed = 1;
    species->scale = 1;
    species->flags = std::move(flags);
    return species;
}

int64_t CreatureFixture::Now() {
    return Root().Resolve<TimeManager>()->GetCurrentTimestamp();
}

// The order matters: the guid and the save entry exist before Init, and Init is awaited before the
// fish joins the pool and starts up. The fixture's set is passed whatever the species names as its
// own.
Ref<FishEntity> CreatureFixture::MakeFish(std::shared_ptr<EntityStatsItem> species, int stage, Vec2 position,
                                          int fedAgo, int playerLevel) {
    const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(pond);
    auto bucket = std::make_shared<EntityBucketFishData>();
    bucket->speciesID = species->id;
    bucket->stage = stage;
    // A fedAgo of 60 places the last meal 60 timestamp units before now, and 0 means fed just now.
    bucket->feedTimeStamp = Now() - fedAgo;
    // The same guid keys the fish, its save entry and its place in the pool, so a lookup in either
    // leads to the same creature.
    const std::string guid = fmt::format("fish{}", FishEntity::TotalUpdateNum());
    fish->SetGUID(guid);
    Root().Resolve<PeloraGameData>()->entityData.fishDict[guid] = bucket;
    Await(fish->Init(set, species, bucket, position, false, playerLevel, {}));
    Root().Resolve<FishEntityPool>()->RegisterEntity(guid, fish);
    fish->StartUp();
    return fish;
}
