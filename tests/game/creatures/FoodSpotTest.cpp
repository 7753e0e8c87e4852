/*
 * Checks that food pots get back every seat and every place in their waiting lines, however a fish
 * stops needing them. The fixture starts a world with two pots, fills their seats with hungry fish
 * and adds one that has to wait at both. One test ends that wait in each of several ways, and the
 * other runs a changing crowd for ten minutes of game time while comparing the pots with the fish
 * that are left.
 */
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
        // The configs are bound before the world starts, so that they are there for whatever looks
        // them up during the start.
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
            // Read before there are any fish, so this is the pot's full number of seats. The later
            // comparisons rely on that.
            seats.push_back(pot->FreeSeatCount());
        }
        set = std::make_shared<SetStatsItem>();
        set->id = "S001";
        set->validFood = "I_F_S001";
        for (int i = 0; i < 8; ++i)
            seated.push_back(Hungry({static_cast<float>(i), -6}));
        // Started after the eight that are to take the seats. If the pots had more seats, it would
        // sit down instead of waiting, and the assertions at the start of the waiting test would
        // stop it.
        late = Hungry({0, -12});
        Step(2);
    }

    /// Long past its feeding time, so that its behaviour goes looking for a pot at once.
    Ref<FishEntity> Hungry(Vec2 position, int feedSeconds = 600) {
        auto species = std::make_shared<EntityStatsItem>();
        species->id = "001";
        species->set = "S001";
        species->skeletonType = "Carp";
        species->hunger = 3;
        species->time = feedSeconds;
        species->speed = 0.5f;
        species->rotSpeed = 1;
        species->scale = 1;
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = "001";
        bucket->feedTimeStamp = Get<TimeManager>()->GetCurrentTimestamp() - 10000;
        const std::string guid = fmt::format("fish{}", FishEntity::TotalUpdateNum());
        const Ref<FishEntity> fish =
            Make<FishEntity>("Fish", guid, [&](FishEntity& made) { made.SetGUID(guid); });
        // The save and the fish share one bucket. The order matters: the bucket is saved, the fish
        // is fully initialised, and after that it joins the pool and starts up, so nothing meets
        // it half made.
        Get<PeloraGameData>()->entityData.fishDict[guid] = bucket;
        Await(fish->Init(set, species, bucket, position, false, 5, {}));
        Get<FishEntityPool>()->RegisterEntity(guid, fish);
        fish->StartUp();
        return fish;
    }

    std::shared_ptr<SetStatsItem> set;
    std::vector<Ref<FoodPotEntity>> pots;
    /// Of each pot, all free.
    std::vector<int> seats;
    std::vector<Ref<FishEntity>> seated;
    Ref<FishEntity> late;
};

/// What ends a fish's wait, and the seconds its behaviour has to wind up.
struct Leaving {
    // Also becomes the name of the test case, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(FoodSpotTest&)> act;
    // Zero gives the behaviour no time: the call itself must take the fish out of both lines.
    double seconds = 0;
};

class FishLeavesEveryWaitingList : public FoodSpotTest, public testing::WithParamInterface<Leaving> {};

TEST_P(FishLeavesEveryWaitingList, OnceItIsDoneWaiting) {
    // The starting point must hold, with no free seat and the late fish in both lines. Otherwise
    // the zero at the end would prove nothing.
    ASSERT_EQ(pots[0]->FreeSeatCount() + pots[1]->FreeSeatCount(), 0);
    ASSERT_EQ(pots[0]->WaitingCount(), 1);
    ASSERT_EQ(pots[1]->WaitingCount(), 1);
    GetParam().act(*this);
    RunFor(GetParam().seconds);
    EXPECT_EQ(pots[0]->WaitingCount() + pots[1]->WaitingCount(), 0);
}

// Booking a seat at one pot must also end the wait at the other, which is why the test adds up
// both lines.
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

/// Seats booked by fish that are no longer there to eat, for a pot.
int LostSeats(const FoodPotEntity& pot, int seats, const std::vector<Ref<FishEntity>>& fish) {
    int holders = 0;
    for (const Ref<FishEntity>& one : fish) {
        // A booking counts while its fish is hungry or eating. One that is being released or has
        // gone back to rest no longer justifies a seat, even if it still points to the pot.
        const FishStates state = one->Data()->FishState();
        if (one->Data()->BookedFoodSpot == &pot &&
            (state == FishStates::Hungry || state == FishStates::Eating))
            ++holders;
    }
    // With 4 seats, 1 of them free, 3 are taken; if 2 fish hold them, 1 is lost. More holders than
    // taken seats counts as none lost.
    const int taken = seats - pot.FreeSeatCount();
    return std::max(0, taken - holders);
}

TEST_F(FoodSpotTest, MealsReleasesAndGoingsForTenMinutesGiveBackEverySeatAndPlaceInLine) {
    constexpr double STEP = 0.1;
    constexpr int CROWD = 14;
    int meals = 0, releases = 0, goings = 0;
    // For each pot, the number of frames in a row with a lost seat.
    std::vector<int> lostFor(pots.size());
    for (double now = 0; now < 600; now += STEP) {
        loop.Step(STEP);
        std::vector<Ref<FishEntity>> fish = Get<FishEntityPool>()->Entities();
        // Over 6000 steps this comes to about 300 offers of food, 60 tries at a release and 30
        // removals. Refused food and fish that are unripe or already leaving are not counted.
        if (Random::Value() < 0.05f) {
            const Ref<FishEntity> one = fish[Random::Index(fish.size())];
            if (one->AI()->TryFeedFish("I_F_S001", 0, one->GetNode().Position()))
                ++meals;
        }
        if (Random::Value() < 0.01f) {
            const Ref<FishEntity> one = fish[Random::Index(fish.size())];
            if (one->Data()->Mature() && one->Data()->FishState() != FishStates::Releasing) {
                one->AI()->BeReleased();
                ++releases;
            }
        }
        if (Random::Value() < 0.005f) {
            fish[Random::Index(fish.size())]->DestroySelf();
            ++goings;
        }
        // Tops the crowd up to 14, more than the seats can hold, so lines keep forming. Feeding
        // times of 20 to 90 seconds, not 600, let each fish hunger again within the run.
        while (Get<FishEntityPool>()->GetEntityNum() < CROWD)
            Hungry({Random::Range(-4.0f, 4.0f), Random::Range(-12.0f, -4.0f)}, Random::Range(20, 90));
        // Fetched again, since the earlier list lacks the newcomers and may hold fish destroyed in
        // this step.
        fish = Get<FishEntityPool>()->Entities();
        // Only a hungry fish waits for a seat.
        const auto hungry = std::ranges::count_if(
            fish, [](const Ref<FishEntity>& one) { return one->Data()->FishState() == FishStates::Hungry; });
        // A fish's behaviour winds up a meal a few frames after it, and gives the seat back then.
        for (size_t i = 0; i < pots.size(); ++i) {
            // One good frame sets the count back to 0. Five bad frames in a row are let pass, and
            // the sixth, at 0.6 seconds, fails.
            lostFor[i] = LostSeats(*pots[i], seats[i], fish) > 0 ? lostFor[i] + 1 : 0;
            ASSERT_LT(lostFor[i], 6) << pots[i]->GUID() << " keeps a seat for a fish gone at " << now;
            ASSERT_LE(pots[i]->WaitingCount(), hungry) << pots[i]->GUID() << " at " << now;
        }
    }
    // Makes sure that the random run really had enough of each event to test anything.
    EXPECT_GT(meals, 20);
    EXPECT_GT(releases, 2);
    EXPECT_GT(goings, 2);

    for (const Ref<FishEntity>& one : Get<FishEntityPool>()->Entities())
        one->DestroySelf();
    // Lets the destruction take effect before the pots are counted.
    Step(2);
    for (size_t i = 0; i < pots.size(); ++i) {
        // Equality catches a seat given back twice as well as one that was kept.
        EXPECT_EQ(pots[i]->FreeSeatCount(), seats[i]) << pots[i]->GUID();
        EXPECT_EQ(pots[i]->WaitingCount(), 0) << pots[i]->GUID();
    }
}

} // namespace
} // namespace game
