#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/world/WorldTest.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"

namespace game {
namespace {

/// Two full pots of the same food, and one more hungry fish that can only wait at both.
class FoodSpotTest : public WorldTest {
public:
    FoodSpotTest() {
        Root().BindInstance(std::make_shared<FishConfigs>());
        Root().BindInstance(std::make_shared<PondConfigs>());
        StartWorld();
        Get<CurrencyManager>()->AddSoftCurrency(100);
        for (const std::string name : {"PotA", "PotB"}) {
            const Ref<FoodPotEntity> pot =
                Make<FoodPotEntity>("FoodPot", name, [](FoodPotEntity& made) { made.Construct("Pot00"); });
            auto bucket = std::make_shared<EntityBucketFoodSpotData>();
            bucket->foodPotID = "Pot00";
            pot->RefreshWithBucketData(bucket);
            Get<FoodPotEntityPool>()->RegisterEntity(name, pot);
            pots.push_back(pot);
        }
        set = std::make_shared<SetStatsItem>();
        set->id = "S001";
        set->validFood = "I_F_S001";
        for (int i = 0; i < 8; ++i)
            seated.push_back(Hungry({static_cast<float>(i), -6}));
        late = Hungry({0, -12});
        Step(2);
    }

    /// Long past its feeding time, so that its behaviour goes looking for a pot at once.
    Ref<FishEntity> Hungry(Vec2 position) {
        auto species = std::make_shared<EntityStatsItem>();
        species->id = "001";
        species->set = "S001";
        species->skeletonType = "Carp";
        species->hunger = 3;
        species->time = 600;
        species->speed = 0.5f;
        species->rotSpeed = 1;
        species->scale = 1;
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = "001";
        bucket->feedTimeStamp = Get<TimeManager>()->GetCurrentTimestamp() - 10000;
        const std::string guid = fmt::format("fish{}", FishEntity::TotalUpdateNum());
        const Ref<FishEntity> fish =
            Make<FishEntity>("Fish", guid, [&](FishEntity& made) { made.SetGUID(guid); });
        Get<PeloraGameData>()->entityData.fishDict[guid] = bucket;
        Await(fish->Init(set, species, bucket, position, false, 5, {}));
        Get<FishEntityPool>()->RegisterEntity(guid, fish);
        fish->StartUp();
        return fish;
    }

    std::shared_ptr<SetStatsItem> set;
    std::vector<Ref<FoodPotEntity>> pots;
    std::vector<Ref<FishEntity>> seated;
    Ref<FishEntity> late;
};

/// What ends a fish's wait, and the seconds its behaviour has to wind up.
struct Leaving {
    std::string name;
    std::function<void(FoodSpotTest&)> act;
    double seconds = 0;
};

class FishLeavesEveryWaitingList : public FoodSpotTest, public testing::WithParamInterface<Leaving> {};

TEST_P(FishLeavesEveryWaitingList, OnceItIsDoneWaiting) {
    ASSERT_EQ(pots[0]->FreeSeatCount() + pots[1]->FreeSeatCount(), 0);
    ASSERT_EQ(pots[0]->WaitingCount(), 1);
    ASSERT_EQ(pots[1]->WaitingCount(), 1);
    GetParam().act(*this);
    RunFor(GetParam().seconds);
    EXPECT_EQ(pots[0]->WaitingCount() + pots[1]->WaitingCount(), 0);
}

const Leaving LEAVINGS[] = {
    {"LeavesThePots", [](FoodSpotTest& t) { t.late->AI()->LeaveFoodSpot(); }},
    // It looks again each second, and takes the seat.
    {"BooksASeatThatCameFree", [](FoodSpotTest& t) { t.seated[5]->AI()->LeaveFoodSpot(); }, 1.5},
    {"Eats", [](FoodSpotTest& t) { t.late->AI()->TryFeedFish("I_F_S001", 5, t.late->GetNode().Position()); }},
    {"IsMaturedByAnAbility", [](FoodSpotTest& t) { t.late->TryMatureFish(); }, 6},
    {"IsReleased", [](FoodSpotTest& t) { t.late->AI()->BeReleased(); }, 0.1},
    {"IsDestroyed", [](FoodSpotTest& t) { t.late->DestroySelf(); }, 0.1},
};

INSTANTIATE_TEST_SUITE_P(Ways, FishLeavesEveryWaitingList, testing::ValuesIn(LEAVINGS),
                         [](const testing::TestParamInfo<Leaving>& info) { return info.param.name; });

} // namespace
} // namespace game
