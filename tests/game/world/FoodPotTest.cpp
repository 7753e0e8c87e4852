#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/world/WorldTest.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/food/FoodPotEventEntity.h"

namespace game {
namespace {

/// A fish that comes to the pot, eats what it wants, and remembers what it was offered.
class Customer final : public Object, public IFoodPotCustomer {
public:
    Customer(Vec2 position, std::string diet) : position(position), diet(std::move(diet)) {}

    Vec2 Position() const override { return position; }
    std::string DietItemID() const override { return diet; }
    Vec2 ReceiveFoodPos() const override { return position; }
    void OnFoodDragHandle(const std::string&) override {}
    bool TryFeedFish(const std::string& foodID, int, Vec2) override {
        offered.push_back(foodID);
        return foodID == diet;
    }
    void ForceLeaveFoodPot() override { left = true; }

    Vec2 position;
    std::string diet;
    std::vector<std::string> offered;
    bool left = false;
};

class FoodPotTest : public WorldTest {
protected:
    FoodPotTest() {
        StartWorld();
        pot = Make<FoodPotEntity>("FoodPot", "Pot", [](FoodPotEntity& made) { made.Construct("Pot00"); });
        bucket->foodPotID = "Pot00";
        pot->RefreshWithBucketData(bucket);
        Hear<MessageIDs::AbilitySuccess>();
    }

    Ref<IFoodPotCustomer> Come(Vec2 position, const std::string& diet = "I_F_S001") {
        customers.push_back(std::make_shared<Customer>(position, diet));
        return customers.back().get();
    }
    Customer& Fish(size_t i) { return *customers.at(i); }

    std::shared_ptr<EntityBucketFoodSpotData> bucket = std::make_shared<EntityBucketFoodSpotData>();
    Ref<FoodPotEntity> pot;
    std::vector<std::shared_ptr<Customer>> customers;
};

TEST_F(FoodPotTest, FishTakeTheNearestSeatsWaitForTheRestAndFreedSeatsGoLast) {
    // The template's seats: left (-1.9, 0.8), right (1.9, 0.8), and two lower ones.
    EXPECT_EQ(pot->BookSeat(Come({2, 1})), 1);
    EXPECT_EQ(pot->BookSeat(Come({-2, 1})), 0);
    EXPECT_EQ(pot->BookSeat(Come({0, -1})), 2);
    EXPECT_EQ(pot->BookSeat(Come({0, -1})), 3);
    const Ref<IFoodPotCustomer> late = Come({0, 5});
    EXPECT_EQ(pot->BookSeat(late), -1);
    EXPECT_EQ(pot->JoinWaitingForSeat(late), 1);
    EXPECT_EQ(pot->JoinWaitingForSeat(Come({0, 0}, "I_F_S003")), -1);

    pot->ReleaseSeat(customers[0].get());
    customers[1].reset();
    // The seat of a fish that has gone is freed after the one released first.
    EXPECT_EQ(pot->BookSeat(late), 1);
    EXPECT_EQ(pot->BookSeat(Come({-2, 1})), 0);
}

TEST_F(FoodPotTest, ADropFeedsTheNearestFishThatWantsItAndAsksTheOthersWithNothing) {
    Get<InventoryManager>()->TryModifyAmount("I_F_S002", 1);
    pot->BookSeat(Come({2, 1}, "I_F_S002"));
    pot->BookSeat(Come({-2, 1}, "I_F_S002"));
    std::vector<std::pair<std::string, bool>> ended;
    const Subscription hearing = pot->OnFoodItemDragEndedAction.Subscribe(
        [&](const std::string& food, bool fed) { ended.emplace_back(food, fed); });

    // Priced at 0, the food comes from the inventory.
    pot->OnFoodDropHandle("I_F_S002", {-1.5, 1}, 0);
    EXPECT_EQ(Fish(1).offered, std::vector<std::string>{"I_F_S002"});
    EXPECT_EQ(Fish(0).offered, std::vector<std::string>{""});
    EXPECT_EQ(ended, (std::vector<std::pair<std::string, bool>>{{"", true}}));

    // Coins it must be paid in, and nobody eats what cannot be paid for.
    pot->OnFoodDropHandle("I_F_S002", {-1.5, 1}, 1'000'000);
    EXPECT_EQ(ended.back(), (std::pair<std::string, bool>{"", false}));
}

TEST_F(FoodPotTest, APotThatWouldGiveNoFoodIsNoTargetOfTheSpawnFoodAbility) {
    pot->ActivateSpawnFoodAbility();
    EXPECT_FALSE(pot->IsLegalSpawnFoodTarget());
    pot->OnTap(Tap());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(pot->IsSpawnFoodAbilityActive());

    // Once a set that eats one of its foods is known, the pot gives one of that.
    Get<CollectionManager>()->MarkEggCreated("001");
    EXPECT_EQ(pot->SpawnFoodAbilityFoods(), std::vector<std::string>{"I_F_S001"});
    pot->OnTap(Tap());
    EXPECT_EQ(heard, std::vector<std::string>{"AbilitySuccess"});
    EXPECT_TRUE(Get<InventoryManager>()->HasEnough("I_F_S001", 1));
    EXPECT_FALSE(pot->IsSpawnFoodAbilityActive());
}

TEST_F(FoodPotTest, UpgradesLowerPricesOnlyOnceTheTutorialAllows) {
    EXPECT_EQ(pot->PricePercentage(), 100);
    EXPECT_FALSE(pot->HasMoreUpgrades());
    Save().tutorialData.CompleteTutorial("placeDecor2");
    EXPECT_TRUE(pot->HasMoreUpgrades());
    bucket->upgradeCount = 1;
    pot->UpdateAnimation();
    EXPECT_EQ(pot->PricePercentage(), 90);
}

TEST_F(FoodPotTest, ClosingSendsTheSeatedAwayAndEmptiesTheSeats) {
    pot->BookSeat(Come({2, 1}));
    pot->ClosePot();
    EXPECT_TRUE(Fish(0).left);
    EXPECT_EQ(pot->FreeSeatCount(), 0);
    pot->RefreshWithBucketData(bucket);
    EXPECT_EQ(pot->FreeSeatCount(), 4);
}

// An event's pot shrinks away over a fifth of a second as the event ends. Those seated at it are sent off as
// it begins to shrink, as closing any pot sends them, so that none stays eating at a pot that is going; what
// the event does once the pot has gone, such as hiding it, waits for the shrink's end.
TEST_F(FoodPotTest, AnEventPotThatGoesSendsItsFishOffAsItBeginsToShrink) {
    const Ref<FoodPotEventEntity> eventPot = Make<FoodPotEventEntity>(
        "FoodPotEvent", "EventPot", [](FoodPotEventEntity& made) { made.Construct("EVENT_OUT"); });
    const auto eventBucket = std::make_shared<EntityBucketFoodSpotData>();
    eventBucket->foodPotID = "EVENT_OUT";
    eventPot->RefreshWithBucketData(eventBucket);
    // The food that no ordinary pot sells.
    ASSERT_GE(eventPot->BookSeat(Come({2, 1}, "I_F_S003")), 0);
    bool gone = false;
    const Task<> despawn = eventPot->PlayDespawnEffect([&] { gone = true; });
    EXPECT_TRUE(Fish(0).left);
    EXPECT_EQ(eventPot->FreeSeatCount(), 0);
    RunFor(FoodPotEventEntity::EFFECT_SECONDS / 2);
    EXPECT_FALSE(gone);
    Await(despawn);
    EXPECT_TRUE(gone);
}

class WorldTablesTest : public WorldTest {
protected:
    void StartOnOwnTables() {
        foods = R"([{"id": "I_F_ONLY"}])";
        foodPotUpgrades = R"([{"id": 0, "discount": 0, "cost": 0}])";
        worldFoodPots = R"([{"id": "PotOnly", "foodList": [{"itemID": "I_F_ONLY", "cost": 5}]}])";
        StartWorld();
        const auto& food = Get<IDatabaseTable<FoodItem>>()->GetAllItemsSynchronous();
        ASSERT_EQ(food.size(), 1u);
        EXPECT_EQ(food.front()->ID(), "I_F_ONLY");
        EXPECT_EQ(Get<IDatabaseTable<FoodPotUpgradeItem>>()->GetAllItemsSynchronous().size(), 1u);
        EXPECT_EQ(Get<IDatabaseTable<FoodPotData>>()->GetAllItemsSynchronous().front()->ID(), "PotOnly");
    }
};

TEST_F(WorldTablesTest, TheWorldRunsOnTheTablesThatATestGivesIt) {
    StartOnOwnTables();
    EXPECT_THROW(BindGame(), std::logic_error) << "a second binding would bring back the content's tables";
}

TEST_F(WorldTablesTest, AlsoWhenTheTestBoundTheGameFirst) {
    BindGame();
    StartOnOwnTables();
}

} // namespace
} // namespace game
