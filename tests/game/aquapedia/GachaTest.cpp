/*
 * Checks the boards of prizes, from the draw of a single cell up to digs, tickets and refresh
 * times. The rows are JSON text that by default pays amounts naming their list and row, so an
 * amount shows which row a cell was dealt from. A test may replace that text, and must then call
 * Start before it uses the manager or the randomizer, which are null until then. Tests of the
 * manager dig and read the save, while tests of the randomizer deal boards directly, with Random
 * seeded where the draw matters.
 */
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int64_t DAY = 86'400;

/// Nine rows of each list, each paying soft currency that names its list and row: 1-9 for the ordinary
/// list, 101-109 for the fixed first board, 201-209 for premium, 301-309 for the event.
std::string Rows(const std::string& listType, int base) {
    std::string rows;
    for (int i = 1; i <= 9; ++i)
        rows += fmt::format(R"({}{{"id": "{}{}", "listType": "{}",
                                 "itemChances": [{{"itemID": "SC|{}", "probability": 1}}]}})",
                            rows.empty() ? "" : ",", listType, i, listType, base + i);
    return rows;
}

class GachaTest : public ProgressionTest {
protected:
    GachaTest() {
        // Only D2001 is open without condition: D2002 is outgrown through its levelMaxGacha of 0,
        // D2003 is limited, D2004 shows only if discovered, and D2005 waits for level 5.
        decorSets = R"([{"id": "D2001", "levelUnlocked": 1, "levelMaxGacha": 8, "displayOrder": 1},
                        {"id": "D2002", "levelUnlocked": 1, "levelMaxGacha": 0, "displayOrder": 2},
                        {"id": "D2003", "levelUnlocked": 1, "levelMaxGacha": 8, "displayOrder": 3,
                         "isLimited": true},
                        {"id": "D2004", "levelUnlocked": 1, "levelMaxGacha": 8, "displayOrder": 4,
                         "onlyShowIfDiscovered": true},
                        {"id": "D2005", "levelUnlocked": 5, "levelMaxGacha": 8, "displayOrder": 5}])";
        std::string rows;
        // Ten Common decorations in the open set, two in the outgrown one, one in each closed set.
        for (int i = 1; i <= 14; ++i) {
            // Rows 1-10 fall to D2001, 11 and 12 to D2002, 13 to D2003 and 14 to D2004. Row 15,
            // the only Rare one, is added after the loop for D2005.
            const char* set = i <= 10 ? "D2001" : i <= 12 ? "D2002" : i == 13 ? "D2003" : "D2004";
            rows +=
                fmt::format(R"({}{{"id": "I_D2_{:03}", "setID": "{}", "rarity": "Common", "yieldType": "SC",
                                     "yield": 1, "cooldown": 60, "decorYieldCategory": "Currency",
                                     "displayOrder": {}}})",
                            rows.empty() ? "" : ",", i, set, i);
        }
        rows += R"(,{"id": "I_D2_015", "setID": "D2005", "rarity": "Rare", "yieldType": "SC", "yield": 1,
                    "cooldown": 60, "decorYieldCategory": "Currency", "displayOrder": 15})";
        decor = "[" + rows + "]";
    }

    // Called by each test and not by the constructor, so that a test can first put its own rows in
    // `gacha`, which is parsed here. The discovered flags are set before ManualStart, so whatever
    // the manager does on starting finds them in place.
    void Start() {
        BindGame();
        Root()
            .BindInstance(std::make_shared<DatabaseTable<GachaStatsItem>>(
                DatabaseTable<GachaStatsItem>::ParseRecords(Json::Parse(gacha))))
            .As<IDatabaseTable<GachaStatsItem>>();
        Root().Bind<GachaItemRandomizer>();
        Root().Bind<GachaManager>();
        StartGame();
        // Every other decoration of the open set is discovered; of the outgrown one, only the first.
        for (const auto& row : Get<IDatabaseTable<DecorStatsItem>>()->GetAllItemsSynchronous()) {
            // Skips the five characters of "I_D2_": "I_D2_012" leaves "012", which reads as 12.
            const int number = std::stoi(row->ID().substr(5));
            // Discovered are 2, 4, 6, 8, 10, 11 and 14. That leaves five undiscovered in the open
            // set, more than the three a board may offer, and 12 as the one still to be found in
            // the outgrown set.
            row->SetIsDiscovered((number % 2 == 0 && number != 12) || number == 11);
        }
        manager = Get<GachaManager>();
        randomizer = Get<GachaItemRandomizer>();
        Await(manager->ManualStart({}));
    }

    /// The row of each cell, as its prize names it; 0 for a dug cell.
    std::vector<int> Prizes(const GachaItemList& board) {
        // Follows the board's own order of keys, p1 to p9, so a result can be compared cell by
        // cell. The default rows pay at least 1, so a 0 can only be a dug cell.
        std::vector<int> prizes;
        for (const auto& [key, item] : board)
            prizes.push_back(item.IsPlaceholder() ? 0 : item.Amount());
        return prizes;
    }

    std::string gacha = "[" + Rows("Normal", 0) + "," + Rows("BurntIn", 100) + "," + Rows("Premium", 200) +
                        "," + Rows("Event", 300) + "]";
    Ref<GachaManager> manager;
    Ref<GachaItemRandomizer> randomizer;
};

TEST_F(GachaTest, TheFirstOrdinaryBoardIsTheFixedOneDugInItsOwnOrderAndTheLastDigDealsAShuffledOne) {
    Start();
    // Fills the ordinary and premium boards and leaves the event's empty.
    manager->RegenerateEmptyItemLists();
    EXPECT_TRUE(manager->ShowingBurntInList());
    EXPECT_TRUE(manager->IsItemListEmpty(GachaTicketType::Event));
    EXPECT_THAT(Prizes(*manager->GetGachaItemList(GachaTicketType::Normal)),
                ElementsAre(101, 102, 103, 104, 105, 106, 107, 108, 109));
    EXPECT_EQ(manager->GetGachaItemList(GachaTicketType::Premium)->size(), 9u);

    std::vector<std::string> dug;
    for (int i = 0; i < 9; ++i) {
        const auto [key, item] = manager->GiveItemForTicketType(GachaTicketType::Normal);
        dug.push_back(key);
        // The key gives the row: p7 must pay 107. The fixed board is thus not shuffled, though it
        // is dug in an order of its own.
        EXPECT_EQ(item.Amount(), 100 + std::stoi(key.substr(1)));
    }
    EXPECT_THAT(dug, ElementsAreArray(GachaManager::BURNT_IN_ITEM_REWARD_ORDER));
    // The sum of 101 to 109 is 945, so each of the nine prizes reached the save once.
    EXPECT_EQ(Save().userData.softC, (101 + 109) * 9 / 2);

    // The ninth dig dealt the ordinary list at once, due a day from now, and the fixed board is over.
    EXPECT_FALSE(manager->ShowingBurntInList());
    EXPECT_TRUE(manager->ShownBurntInList());
    auto prizes = Prizes(*manager->GetGachaItemList(GachaTicketType::Normal));
    // Sorted because the deal shuffles rows over the cells; what must hold is that each of the
    // nine appears once.
    std::ranges::sort(prizes);
    EXPECT_THAT(prizes, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(manager->GetGachaRefreshTimeForCurrentTab(), Clock().GetCurrentTimestamp() + DAY);
    // Another deal of the ordinary list must not bring the fixed board back.
    manager->GenerateItemListForTicketType(GachaTicketType::Normal);
    EXPECT_FALSE(manager->ShowingBurntInList());
}

TEST_F(GachaTest, ADigOnABoardWithNothingLeftDealsItFirstAndPaysOnePrize) {
    Start();
    // The event board is never dealt before it is shown; a dig on it must still pay for its ticket.
    const auto [key, item] = manager->GiveItemForTicketType(GachaTicketType::Event);
    // The event's rows lie in their cells in order, so p4 must pay 304.
    EXPECT_EQ(item.Amount(), 300 + std::stoi(key.substr(1)));
    EXPECT_EQ(Save().userData.softC, item.Amount());
    const auto prizes = Prizes(*manager->GetGachaItemList(GachaTicketType::Event));
    // A single dug cell shows that the deal came before the dig, and that one prize left the
    // board.
    EXPECT_EQ(std::ranges::count(prizes, 0), 1);

    // A board left all dug (as a save may hold it) is dealt again too.
    GachaItemList dugOut;
    for (int i = 1; i <= 9; ++i)
        dugOut[fmt::format("p{}", i)] = ItemInfo::PLACEHOLDER;
    manager->SetGachaItemList(GachaTicketType::Premium, dugOut);
    const auto [premiumKey, premium] = manager->GiveItemForTicketType(GachaTicketType::Premium);
    // Premium rows pay 201 to 209, so an amount above 200 means that a newly dealt prize was paid.
    EXPECT_GT(premium.Amount(), 200);
    EXPECT_EQ(std::ranges::count(Prizes(*manager->GetGachaItemList(GachaTicketType::Premium)), 0), 1);
}

TEST_F(GachaTest, TheDigOfTheLastPrizeRenewsTheBoardAndItsRefreshTime) {
    Start();
    manager->GenerateItemListForTicketType(GachaTicketType::Premium);
    // Points at the manager's own board, so the loop below empties it in place, down to p7.
    GachaItemList* board = manager->GetGachaItemList(GachaTicketType::Premium);
    for (auto& [key, item] : *board)
        if (key != "p7")
            item = ItemInfo::PLACEHOLDER;
    // Read before the dig, since the dig deals the board anew and p7 may then hold another prize.
    const int paid = board->find("p7")->second.Amount();
    // Moves the clock so that a refresh time left from the first deal would fall an hour short of
    // the full day expected below.
    Skip(3600);
    EXPECT_EQ(manager->GiveItemForTicketType(GachaTicketType::Premium).first, "p7");
    EXPECT_EQ(Save().userData.softC, paid);
    EXPECT_EQ(std::ranges::count(Prizes(*manager->GetGachaItemList(GachaTicketType::Premium)), 0), 0);
    // The refresh time is given for the selected tab, so premium has to be selected before it is
    // read.
    manager->SetCurrentSelectedTab(GachaTicketType::Premium);
    EXPECT_EQ(manager->GetGachaRefreshTimeForCurrentTab(), Clock().GetCurrentTimestamp() + DAY);
}

TEST_F(GachaTest, TicketsPricesAndTheEventsEnd) {
    Start();
    EXPECT_EQ(manager->GetTicketPurchaseCost(GachaTicketType::Normal).Amount(), 20);
    EXPECT_EQ(manager->GetTicketPurchaseCost(GachaTicketType::Premium).Amount(), 100);
    EXPECT_EQ(manager->GetTicketPurchaseCost(GachaTicketType::Event).Amount(), 25);
    EXPECT_TRUE(manager->GetTicketPurchaseCost(GachaTicketType::Event).IsHardCurrency());

    EXPECT_FALSE(manager->IsAnyEarnedTickets());
    // A count below zero must not pass for an earned ticket.
    Save().userData.tickets = -2;
    Save().userData.ticketsPremium = 0;
    EXPECT_FALSE(manager->IsAnyEarnedTickets());
    manager->SetCurrentSelectedTab(GachaTicketType::Event);
    manager->AddTicketForCurrentTab();
    manager->AddTicketForCurrentTab();
    // Counts of -2, 0 and 2 add up to 0, yet there are event tickets to spend: the answer depends
    // on each count and cannot be taken from the sum.
    EXPECT_TRUE(manager->IsAnyEarnedTickets());
    EXPECT_EQ(manager->GetTicketSum(), 0);
    EXPECT_TRUE(manager->DeductTicketForCurrentTab());
    EXPECT_EQ(manager->GetTicketCountForCurrentTab(), 1);

    // The end of the event drops the ticket left over, goes back to the ordinary tab and makes the
    // event board due now. A second call keeps the count at 0.
    manager->CleanupEventGacha();
    EXPECT_EQ(Save().userData.ticketsEvent, 0);
    EXPECT_EQ(manager->CurrentSelectedTab(), GachaTicketType::Normal);
    EXPECT_EQ(Save().entityData.gachaData.eventRefreshTimestamp, Clock().GetCurrentTimestamp());
    manager->CleanupEventGacha();
    EXPECT_EQ(Save().userData.ticketsEvent, 0);
}

TEST_F(GachaTest, TheExtendingAbilityKeepsABoardAtMostADayFromNow) {
    Start();
    const int64_t now = Clock().GetCurrentTimestamp();
    auto& data = Save().entityData.gachaData;
    data.normalRefreshTimestamp = now + DAY - 1800;
    data.premiumRefreshTimestamp = now + 3600;
    data.eventRefreshTimestamp = now - 10;
    // Each time moves on by 3600 seconds, but to no more than a day from now: the ordinary one
    // would reach now + 88,200 and is held at now + 86,400. A time already past is extended from
    // itself and not from now, so -10 becomes 3590.
    manager->ApplyExtendGachaAbility(3600);
    EXPECT_EQ(data.normalRefreshTimestamp, now + DAY);
    EXPECT_EQ(data.premiumRefreshTimestamp, now + 7200);
    EXPECT_EQ(data.eventRefreshTimestamp, now + 3590);
}

TEST_F(GachaTest, OverManySeededBoardsThePrizesFollowTheWeights) {
    gacha = R"([{"id": "a", "listType": "Normal", "itemChances": [
                   {"itemID": "SC|1", "probability": 1}, {"itemID": "SC|2", "probability": 1},
                   {"itemID": "SC|3", "probability": 2}]},
                {"id": "b", "listType": "Normal", "itemChances": [
                   {"itemID": "SC|4", "probability": 0.5}, {"itemID": "SC|5", "probability": 4.5}]},
                {"id": "c", "listType": "Premium", "itemChances": [{"itemID": "SC|6", "probability": 0}]},
                {"id": "d", "listType": "Premium", "itemChances": [
                   {"itemID": "SC|7", "probability": 0}, {"itemID": "SC|8", "probability": 0}]}])";
    Start();
    // Each row fills one cell, so a share is a prize's count over this many boards. At a share of
    // one half the standard deviation is about 0.008, which the tolerance of 0.03 leaves ample
    // room for, and fixed seeds make runs repeat.
    constexpr int BOARDS = 4000;
    std::map<int, int> seen;
    for (int seed = 1; seed <= BOARDS; ++seed) {
        Random::Seed(static_cast<uint64_t>(seed));
        for (const auto& [key, item] : randomizer->GenerateItemList(GachaItemListType::Normal))
            ++seen[item.Amount()];
        for (const auto& [key, item] : randomizer->GenerateItemList(GachaItemListType::Premium))
            ++seen[item.Amount()];
    }
    struct Share {
        int prize;
        double expected;
    };
    // Weights count against the sum of their own row: 1, 1 and 2 give 1/4, 1/4 and 1/2, while 0.5
    // and 4.5 give 0.1 and 0.9. Where all weights are 0 the first chance is taken, so 6 and 7 come
    // on each board and 8 on none.
    for (const auto& [prize, expected] :
         {Share{1, 0.25}, {2, 0.25}, {3, 0.5}, {4, 0.1}, {5, 0.9}, {6, 1.0}, {7, 1.0}, {8, 0.0}})
        EXPECT_NEAR(seen[prize] / double(BOARDS), expected, 0.03) << prize;
}

TEST_F(GachaTest, ABoardOffersFewUndiscoveredDecorationsAndOnlyFromOpenSets) {
    std::string rows;
    for (const char* list : {"Normal", "BurntIn"})
        for (int i = 1; i <= 9; ++i)
            rows += fmt::format(R"({}{{"id": "{}{}", "listType": "{}", "itemChances": [
                                     {{"itemType": "Decor", "rarity": "Common", "probability": 1}}]}})",
                                rows.empty() ? "" : ",", list, i, list);
    gacha = "[" + rows + "]";
    Start();
    const auto decorTable = Get<IDatabaseTable<DecorStatsItem>>();
    for (int seed = 1; seed <= 200; ++seed) {
        Random::Seed(static_cast<uint64_t>(seed));
        for (const auto& [listType, cap] :
             {std::pair{GachaItemListType::Normal, 3}, {GachaItemListType::BurntIn, 0}}) {
            // Counted by cell, so a decoration offered in two cells counts twice against the cap.
            int undiscovered = 0;
            for (const auto& [key, item] : randomizer->GenerateItemList(listType)) {
                const auto row = decorTable->GetItemSynchronous(item.ID());
                // Ends the test before the row is used, should a prize be something other than a
                // decoration, such as a fallback.
                ASSERT_TRUE(row) << item.ID();
                // Closed sets never; the outgrown set only what is still to be found.
                EXPECT_EQ(row->SetDetails()->id, row->ID() == "I_D2_012" ? "D2002" : "D2001") << item.ID();
                undiscovered += row->IsDiscovered() ? 0 : 1;
            }
            EXPECT_LE(undiscovered, cap);
        }
    }
}

TEST_F(GachaTest, AnIngredientPrizeIsNeverASetsStone) {
    // The open species cost their sets' stones as well as ingredients; the board has no picture for a
    // stone, and drawing one threw the dig screen out.
    std::string rows;
    for (int i = 1; i <= 9; ++i)
        rows += fmt::format(R"({}{{"id": "n{}", "listType": "Normal", "itemChances": [
                                 {{"itemType": "CraftingItem", "rarity": "Common", "probability": 1}}]}})",
                            rows.empty() ? "" : ",", i);
    gacha = "[" + rows + "]";
    Start();
    // The recipe of species 001 takes the stone I_S_S001 as well as the shell I_R_C1, so a stone
    // could turn up if the draw did not leave it out.
    Get<CollectionManager>()->MarkSpeciesUnlocked("001");
    std::set<std::string> prizes;
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(static_cast<uint64_t>(seed));
        for (const auto& [key, item] : randomizer->GenerateItemList(GachaItemListType::Normal))
            prizes.insert(item.ID());
    }
    // The set folds 180 draws, 20 boards of nine, into their distinct IDs, so a single stone in
    // one of them fails this.
    EXPECT_THAT(prizes, ElementsAre("I_R_C1"));
}

TEST_F(GachaTest, AChanceWithNothingToChooseFromPaysTheFallback) {
    // Rare decorations open only at level 5; the event's chances need an event.
    gacha = R"([{"id": "a", "listType": "Event", "itemChances": [{"itemType": "Decor", "probability": 1}]},
                {"id": "b", "listType": "Event", "itemChances": [{"itemType": "CraftingItem", "probability": 1}]},
                {"id": "c", "listType": "BurntIn", "itemChances": [
                   {"itemType": "Decor", "rarity": "Rare", "probability": 1}]},
                {"id": "d", "listType": "BurntIn", "itemChances": [{"itemType": "Food", "probability": 1}]}])";
    Start();
    std::vector<std::string> prizes;
    for (const auto listType : {GachaItemListType::Event, GachaItemListType::BurntIn})
        for (const auto& [key, item] : randomizer->GenerateItemList(listType))
            prizes.push_back(key + " " + item.ID());
    // Keys begin again at p1 for each list. The Decor and CraftingItem chances fall back to
    // I_R_U1, while the Food one gives the ID "-".
    EXPECT_THAT(prizes, ElementsAre("p1 I_R_U1", "p2 I_R_U1", "p1 I_R_U1", "p2 -"));
}

} // namespace
} // namespace game
