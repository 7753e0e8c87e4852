// The game's own tables, held to what its first quarter of an hour needs of them: the tutorial
// hard-wires ids and counts on amounts that the tables set.

#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/GachaStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

// Reads the JSON file of one table and gives back only its "_items" part, turned into text again,
// because the fixture's fields and ParseRecords both take rows as text.
std::string Rows(const std::string& table) {
    const Json file =
        Json::Parse(Content::ReadText(Content::Require("tables", "Database_" + table, ".json")));
    return file.At("_items").Dump();
}

// For tables that the fixture has no field for, such as FoodPots, Decor and Gacha. Each call reads
// and parses the file again.
template <class T>
std::vector<std::shared_ptr<T>> Table(const std::string& table) {
    return DatabaseTable<T>::ParseRecords(Json::Parse(Rows(table)));
}

class FirstTenMinutesTest : public ProgressionTest {
protected:
    FirstTenMinutesTest() {
        // These are filled before StartGame, so that the game starts on the real tables; a table
        // assigned after it would come too late for the start.
        sets = Rows("Sets");
        species = Rows("Species");
        levels = Rows("Levels");
        hurryCosts = Rows("HurryCosts");
        buffs = Rows("Buffs");
        dialogue = Rows("HCCharacter");
        StartGame();
    }

    /// Fed until grown, and released, before its last milestone.
    int XPOfOneFish(const std::string& speciesID) {
        const auto row = RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), speciesID);
        const auto set = RequireRow(*Get<IDatabaseTable<SetStatsItem>>(), row->set);
        // Each meal gives the set's baseXP and the release adds the current milestone's total:
        // with a hunger of 3, a baseXP of 10 and a total of 20, one fish is worth 3 * 10 + 20 =
        // 50.
        return row->hunger * set->baseXP +
               Get<CollectionManager>()->GetTotalXPForSpeciesCurrentMilestone(speciesID);
    }
    // Gives the cost of the first matching offer. A missing offer has to record a failure itself,
    // since the 0 it returns would pass a check that a price is low enough.
    int FoodPrice(const std::string& pot, const std::string& food) {
        for (const auto& row : Table<FoodPotData>("FoodPots"))
            for (const FoodPotItem& offer : row->foodList)
                if (row->id == pot && offer.itemID == food)
                    return offer.cost;
        ADD_FAILURE() << pot << " sells no " << food;
        return 0;
    }
    // Looks only for the id among the level's rewards and ignores the amount.
    bool Rewards(int level, const std::string& id) {
        return std::ranges::count(Get<PlayerLevelManager>()->GetRewardsForLevel(level), id, &ItemInfo::ID) >
               0;
    }
};

TEST_F(FirstTenMinutesTest, TwoGoldfishDoNotReachLevelTwoAndFourDo) {
    const int twoFish = 2 * XPOfOneFish("001");
    const int needed = Get<PlayerLevelManager>()->GetXPRequiredForLevel(2);

    // Together the two bounds hold the level between two fish and four: at 30 XP a fish, level two
    // may need from 61 to 120.
    EXPECT_LT(twoFish, needed);
    EXPECT_GE(2 * twoFish, needed);
}

TEST_F(FirstTenMinutesTest, TheStartingCoinsRaiseBothGoldfishAtTheFirstPot) {
    const auto goldfish = RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "001");

    // Two fish eat hunger meals each, so a hunger of 3 makes six meals, and 150 coins then allow a
    // price of up to 25.
    EXPECT_LE(2 * goldfish->hunger * FoodPrice("Pot00", "I_F_S001"), 150);
    EXPECT_GT(FoodPrice("Pot00", "I_F_S006"), 0) << "the first pot also feeds the Amazon set";
}

TEST_F(FirstTenMinutesTest, TheFirstEggsCostOnlyTheStonesThatTwoReleasesLeave) {
    const auto goldfish = RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "001");

    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(goldfish->CraftingCosts().size(), 1);
    EXPECT_EQ(goldfish->CraftingCosts()[0].ToString(), "I_S_S001");
    // Above 2, so that two releases still fall short of the first milestone.
    EXPECT_GT(goldfish->milestones.at(0), 2) << "the first milestone comes after the tutorial's releases";
}

TEST_F(FirstTenMinutesTest, LevelsThreeAndFourEachGiveAKeyAndTheNeonTetrasReachFour) {
    EXPECT_TRUE(Rewards(3, "I_A_KEY"));
    EXPECT_TRUE(Rewards(4, "I_A_KEY"));
    EXPECT_EQ(RequireRow(*Get<IDatabaseTable<SetStatsItem>>(), "S006")->keysNeeded, 1);
    // Two fish of this species must be enough by themselves, with no XP counted from the goldfish.
    EXPECT_GE(2 * XPOfOneFish("017"), Get<PlayerLevelManager>()->GetXPRequiredForLevel(4));
}

TEST_F(FirstTenMinutesTest, AFreshRuddEggCanBeHurriedWithTheStartingDiamonds) {
    const auto rudd = RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "003");

    EXPECT_EQ(rudd->set, "S001");
    // The whole time of a fresh egg is priced here, its dearest moment; the next line checks that
    // even a time of 1 still costs something.
    EXPECT_LE(Get<InventoryManager>()->GetCostToHurry(rudd->time), 5);
    EXPECT_GE(Get<InventoryManager>()->GetCostToHurry(1), 1);
}

TEST_F(FirstTenMinutesTest, TheDecorationsThatTheTutorialPlacesYieldCoins) {
    const auto decor = Table<DecorStatsItem>("Decor");
    const auto yieldsCoins = [&](const std::string& id) {
        const auto found = std::ranges::find(decor, id, &DecorStatsItem::id);
        // An id that is no decoration ends at the first test, which also keeps the end iterator
        // from being dereferenced.
        return found != decor.end() && (*found)->Yield().IsSoftCurrency() && (*found)->cooldown >= 60;
    };
    // Keeps the BurntIn rows in table order, so firstBoard[4] is the fifth of them, and moving
    // rows in the table changes which one is checked.
    std::vector<std::shared_ptr<GachaStatsItem>> firstBoard;
    for (const auto& row : Table<GachaStatsItem>("Gacha"))
        if (row->ListType() == GachaItemListType::BurntIn)
            firstBoard.push_back(row);

    for (const char* id : {"I_D2_001", "I_D2_002", "I_D2_009"})
        EXPECT_TRUE(yieldsCoins(id)) << id;
    ASSERT_GE(firstBoard.size(), 5);
    // HasItem is asserted before the next line dereferences the item.
    ASSERT_TRUE(firstBoard[4]->ItemChances().at(0).HasItem());
    EXPECT_TRUE(yieldsCoins(firstBoard[4]->ItemChances()[0].Item()->ID())) << "the first dig";
    // One coin-yielding decoration among a level's rewards is enough; the others may be anything.
    for (const int level : {5, 6})
        EXPECT_TRUE(std::ranges::any_of(Get<PlayerLevelManager>()->GetRewardsForLevel(level),
                                        [&](const ItemInfo& reward) { return yieldsCoins(reward.ID()); }))
            << level;
}

} // namespace
} // namespace game
