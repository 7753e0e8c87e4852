/*
 * Runs an event's data and its reward track against small tables built as JSON text. Load writes a
 * calendar entry into the shared config and preloads a PlayerEventDataHelper from it; Track then
 * starts a milestone manager over that data. The chosen set and the drawn rewards are kept in
 * config, so a second helper or track made from the same config continues like a game after a
 * restart. A test that needs a fresh event has to replace config or clear its progress. Other
 * tests use the loaded data for shop packs, the event board and egg costs.
 */
#include "engine/data/Content.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EventMilestoneItem.h"
#include "game/events/PlayerEventConfigurationSO.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/ProgressionTest.h"
#include "game/shop/ShopPackManager.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

namespace game {
namespace {

using testing::ElementsAre;

/// Three event sets of odd selection order, each of four species, one of each rarity, with their food
/// decorations; shells for the event and the ordinary shells they turn back into.
std::string EventSets() {
    // S001 is the ordinary set and has no eventSelectionOrder. As it is already the first row, the
    // loop can put a comma before each row it adds. The doubled braces come out of fmt as single
    // ones.
    std::string rows = R"([{"id": "S001", "displayOrder": 1, "validFood": "I_F_S001"})";
    for (int order : {3, 5, 7})
        rows += fmt::format(R"(, {{"id": "S90{0}", "displayOrder": {0}, "eventSelectionOrder": {0},
                               "validFood": "I_F_S90{0}"}})",
                            order);
    return rows + "]";
}

// For order 3 the rows are 934 Epic, 933 Rare, 932 Uncommon and 931 Common, with display orders 4
// down to 1. Table order is thus the reverse of both rarity and display order, and a lookup that
// confuses them gives a wrong answer.
std::string EventSpecies() {
    std::string rows =
        R"([{"id": "001", "set": "S001", "displayOrder": 1, "rarity": "Common", "item1": "I_S_S001", "q1": 1})";
    const char* rarities[] = {"Common", "Uncommon", "Rare", "Epic"};
    for (int order : {3, 5, 7})
        for (int i = 0; i < 4; ++i)
            // Listed last first, so that the lowest display order is not the first row.
            rows += fmt::format(R"(, {{"id": "9{0}{1}", "set": "S90{0}", "displayOrder": {2}, "rarity": "{3}",
                                   "item1": "I_S_S90{0}", "q1": 1, "hunger": 5}})",
                                order, 4 - i, 4 - i, rarities[3 - i]);
    return rows + "]";
}

// Order 3 gives I_ED2_903, an event decoration yielding I_EF_S903, and I_D2_903, an ordinary one
// yielding I_F_S903. The third character of the prefix, E or D, picks between them. S001 gets no
// decoration, which the bad data test relies on.
std::string EventDecor() {
    std::string rows;
    for (int order : {3, 5, 7})
        for (const char* prefix : {"I_ED2", "I_D2"})
            rows += fmt::format(R"({4}{{"id": "{0}_90{1}", "rarity": "Uncommon", "yieldType": "I_{2}_S90{1}",
                                   "yield": 3, "cooldown": 60, "isEvent": {3}, "decorYieldCategory": "Food"}})",
                                prefix, order, prefix[2] == 'E' ? "EF" : "F",
                                prefix[2] == 'E' ? "true" : "false", rows.empty() ? "" : ", ");
    return "[" + rows + "]";
}

class EventDataTest : public ProgressionTest {
protected:
    EventDataTest() {
        sets = EventSets();
        species = EventSpecies();
        decor = EventDecor();
        // I_R_U1 and I_R_U2 turn into the same event shell, but I_ER_U1 turns back into I_R_U1
        // alone. I_R_E1 names I_ER_E1, which has no row, and this gives the pack test a conversion
        // that must fail.
        craftingItems = R"([
            {"id": "I_R_C1", "rarity": "Common", "buyValue": "HC_1", "eventItem": "I_ER_C1"},
            {"id": "I_R_U1", "rarity": "Uncommon", "buyValue": "HC_2", "eventItem": "I_ER_U1"},
            {"id": "I_R_U2", "rarity": "Uncommon", "buyValue": "HC_3", "eventItem": "I_ER_U1"},
            {"id": "I_R_R1", "rarity": "Rare", "buyValue": "HC_30", "eventItem": "I_ER_R1"},
            {"id": "I_R_E1", "rarity": "Epic", "buyValue": "HC_40", "eventItem": "I_ER_E1"},
            {"id": "I_I_001", "rarity": "Common", "buyValue": "HC_1", "isGem": true, "eventItem": "I_EI_001"},
            {"id": "I_ER_C1", "rarity": "Common", "outsideEventItem": "I_R_C1"},
            {"id": "I_ER_U1", "rarity": "Uncommon", "outsideEventItem": "I_R_U1"},
            {"id": "I_ER_R1", "rarity": "Rare", "outsideEventItem": "I_R_R1"},
            {"id": "I_EI_001", "rarity": "Common", "isGem": true, "outsideEventItem": "I_I_001"}])";
        BindGame();
        // The points add up along the track: the milestones are reached at 0, 50, 100, 200, 300
        // and 400.
        BindTable<EventMilestoneItem>(R"([
            {"id": 0, "incrementalXP": 0, "rewardType": "Species", "rewardRarity": "Common"},
            {"id": 1, "incrementalXP": 50, "rewardType": "CraftingItem", "rewardRarity": "Uncommon", "targetHCValue": 5},
            {"id": 2, "incrementalXP": 50, "rewardType": "CraftingItem", "rewardRarity": "Uncommon", "targetHCValue": 5},
            {"id": 3, "incrementalXP": 100, "rewardType": "CraftingItem", "rewardRarity": "Rare", "targetHCValue": 10},
            {"id": 4, "incrementalXP": 100, "rewardType": "AbilityDecor", "rewardRarity": "Rare", "rewardForTest": "HC|5"},
            {"id": 5, "incrementalXP": 100, "rewardType": "FoodDecor", "rewardRarity": "Uncommon"}])");
        // The last entry alone has ReleaseXP. Species 934 takes it although its row comes first in
        // its set, so these do not follow table order as the costs below do.
        configuration->RewardChances = {
            {.FeedXP = 3}, {.FeedXP = 4}, {.FeedXP = 5}, {.FeedXP = 6, .ReleaseXP = 90}};
        // By table order, in which the uncommon species comes third.
        configuration->EventSpeciesCosts = {{}, {}, {.RareStoneCost = {{Rarity::Uncommon, 2}}}, {}};
        Root().BindInstance(configuration);
        Root().Bind<PlayerEventDataHelper::Factory>();
        Root().Bind<PlayerEventMilestoneManager::Factory>();
        if (!Root().Offers<ItemLocalizer>())
            Root().Bind<ItemLocalizer>();
        if (!Root().Offers<AbilityStrategyFactory>())
            Root().Bind<AbilityStrategyFactory>();
        config->eventID = "festival";
        // Chance always gives its lowest, so that the shells are dealt in a known order.
        Draw({});
        StartGame();
    }

    /// A new event with this entry's configuration, and the sets the player has discovered.
    std::shared_ptr<PlayerEventDataHelper>
    Load(const std::string& configData, std::vector<std::string> discovered = {}, bool expectLoaded = true) {
        for (const std::string& set : discovered)
            Save().collectionData.MarkSetDiscovered(set);
        config->calendarConfig = std::make_shared<CalendarItem>();
        config->calendarConfig->id = "festival";
        config->calendarConfig->type = "event";
        config->calendarConfig->configData = configData;
        config->calendarConfig->endTime = START_TIME + 1000;
        config->SetupConfigData();
        auto data = Get<PlayerEventDataHelper::Factory>()->Create(config);
        EXPECT_EQ(Await(data->PreloadEvent({})), expectLoaded);
        return data;
    }

    std::shared_ptr<PlayerEventMilestoneManager> Track(const std::shared_ptr<PlayerEventDataHelper>& data) {
        auto track = Get<PlayerEventMilestoneManager::Factory>()->Create();
        Await(track->ManualStartWithData(data, config, {}));
        return track;
    }

    std::vector<std::string> States(const PlayerEventMilestoneManager& track) {
        std::vector<std::string> states;
        for (const auto& node : track.NodeDataList())
            states.push_back(
                fmt::format("{} {}", node->RewardItem.ToString(), EnumName(node->RewardClaimState)));
        return states;
    }

    std::shared_ptr<PlayerEventConfigurationSO> configuration =
        std::make_shared<PlayerEventConfigurationSO>();
    std::shared_ptr<PlayerEventConfig> config = std::make_shared<PlayerEventConfig>();
};

TEST_F(EventDataTest, TheSetIsTheCalendarsUntilThePlayerOwnsItThenTheHighestUndiscoveredInRange) {
    {
        const auto data = Load("S903|3|7|", {});
        EXPECT_EQ(data->EventSpeciesSetID(), "S903");
        EXPECT_FALSE(config->progress->loopableSetID);
    }
    // A fresh config, so that no progress from the block above is carried over. S903 is owned,
    // which starts the search in the range 3 to 7; S907 is the highest there but owned too, which
    // leaves S905.
    config = std::make_shared<PlayerEventConfig>();
    config->eventID = "festival";
    const auto data = Load("S903|3|7|", {"S903", "S907"});
    EXPECT_EQ(data->EventSpeciesSetID(), "S905");
    EXPECT_EQ(config->progress->loopableSetID, "S905");
    EXPECT_TRUE(Logged("Found undiscovered set S905/5  in range 3 to 7"));

    // After a restart the looped set stays, even with no configuration on the entry.
    config->calendarConfig->configData.clear();
    config->SetupConfigData();
    const auto again = Get<PlayerEventDataHelper::Factory>()->Create(config);
    EXPECT_TRUE(Await(again->PreloadEvent({})));
    EXPECT_EQ(again->EventSpeciesSetID(), "S905");
}

// The search finds no set here, and PreloadEvent answers false instead of throwing. Faulty tables
// or configuration do throw, as the next test shows.
TEST_F(EventDataTest, WithEverySetInRangeOwnedTheEventDoesNotRun) {
    Load("S903|3|7|", {"S903", "S905", "S907"}, false);
}

TEST_F(EventDataTest, BadDesignDataIsAnInvalidDataErrorNamingTheEvent) {
    config->calendarConfig = std::make_shared<CalendarItem>();
    config->calendarConfig->id = "festival";
    config->calendarConfig->type = "event";
    // S999 has no row in the sets table. S001 has one, but no decoration yields its food. The
    // empty text is a bad format.
    for (const auto& [configData, message] : std::vector<std::pair<std::string, std::string>>{
             {"S999|1|2|", "Species Set not found for Set ID: S999 in event ID: festival"},
             {"S001|1|2|", "Food Decor Items not found for food ID: I_F_S001 in event ID: festival"},
             {"", "EventConfig.CalendarConfig has invalid configData format event festival"},
         }) {
        // Each case begins without saved progress. With a looped set kept there, even an empty
        // configuration would load, as the restart in the first test does.
        config->progress = nullptr;
        config->calendarConfig->configData = configData;
        // This stands outside the try, so it must accept even the empty configuration without
        // throwing; the error is expected from PreloadEvent.
        config->SetupConfigData();
        const auto data = Get<PlayerEventDataHelper::Factory>()->Create(config);
        try {
            Await(data->PreloadEvent({}));
            ADD_FAILURE() << configData << " loaded";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(EventDataTest, TheEventsFoodDecorationsStoneAndShells) {
    const auto data = Load("S903|3|7|");
    EXPECT_EQ(data->NonEventFood(), "I_F_S903");
    EXPECT_EQ(data->EventFood(), "I_EF_S903");
    EXPECT_FALSE(data->IsGemEvent());
    EXPECT_EQ(data->FirstEventDecorItem()->id, "I_ED2_903");
    EXPECT_TRUE(data->IsEventDecor("I_ED2_903"));
    EXPECT_FALSE(data->IsEventDecor("I_D2_903"));
    EXPECT_EQ(data->GetFirstFish()->id, "931");
    EXPECT_EQ(data->CraftingStone().ID(), "I_S_S903");
    std::vector<std::string> shells;
    for (const auto& item : data->EventCraftingItems())
        shells.push_back(item->id);
    // I_EI_001 is left out as a gem, since this is not a gem event, and I_ER_E1 has no row.
    EXPECT_THAT(shells, ElementsAre("I_ER_C1", "I_ER_U1", "I_ER_R1"));
    EXPECT_EQ(
        data->GetRewardsForSpecies(*RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "934")).ReleaseXP,
        90);
}

// The shop's event packs hold the event's own things. A rarity that the event has no crafting item of is a
// fault of the tables, which stops the conversion and leaves the pack as it was.
TEST_F(EventDataTest, AnEventPackTakesTheEventsItemsOrIsLeftAsItWas) {
    const auto data = Load("S903|3|7|");
    const Ref<IDatabaseTable<CraftingItem>> crafting(Get<IDatabaseTable<CraftingItem>>());
    const auto contents = [](const ShopPackItem& pack) {
        std::vector<std::string> texts;
        for (const ItemInfo& item : pack.Rewards())
            texts.push_back(item.ToString());
        return texts;
    };
    auto pack = ReadJson<ShopPackItem>(
        Json::Parse(R"({"id": "P1", "contents": ["I_R_U2|2", "I_F_S001|5", "I_S_S001|1", "HC|3"]})"));
    // The food and stone of S001 become those of the event's set, and I_R_U2 becomes the shell
    // named as its eventItem. Amounts are kept, and HC, which has no event form, stays.
    ShopPackManager::ConvertRewardsToEvent(pack, *data, crafting);
    EXPECT_THAT(contents(pack), ElementsAre("I_ER_U1|2", "I_EF_S903|5", "I_S_S903", "HC|3"));

    // The food stands before the shell that fails. It could be converted by itself, so finding it
    // unchanged shows that nothing is written to the pack until the whole list has succeeded.
    auto epic =
        ReadJson<ShopPackItem>(Json::Parse(R"({"id": "P2", "contents": ["I_F_S001|5", "I_R_E1|1"]})"));
    EXPECT_THROW(ShopPackManager::ConvertRewardsToEvent(epic, *data, crafting), ContentError);
    EXPECT_THAT(contents(epic), ElementsAre("I_F_S001|5", "I_R_E1"));
}

TEST_F(EventDataTest, TheEventBoardGivesItsFixedDigsThenDrawsFreely) {
    const auto data = Load("S903|3|7|");
    std::vector<int> rolls;
    for (int i = 0; i < 10; ++i) {
        // Asked before the roll is taken, because taking one moves the progress on. Nine rolls are
        // fixed, so the answer turns false at i = 9, where the tenth roll is -1 for a free draw.
        EXPECT_EQ(data->CurrentlyForcingEventGachaRolls(), i < 9);
        rolls.push_back(data->GetNextEventGachaForcedRoll());
    }
    EXPECT_THAT(rolls, ElementsAre(3, 7, 2, 6, 9, 4, 1, 5, 8, -1));
    EXPECT_EQ(data->GetEventGachaProgress(), 10);
}

TEST_F(EventDataTest, EventEggsCostTheEventsStoneAndShellsWhileTheCostsAreOn) {
    const auto data = Load("S903|3|7|");
    const auto& calculator = *Get<CraftingCostCalculator>();
    const auto uncommon = RequireRow(*Get<IDatabaseTable<EntityStatsItem>>(), "932");
    const auto costs = [&] {
        std::vector<std::string> ids;
        for (const ItemInfo& item : calculator.GetCraftingCost(*uncommon))
            ids.push_back(item.ToString());
        return ids;
    };
    EXPECT_THAT(costs(), ElementsAre("I_S_S903"));

    // Switched on twice and off once: a second switch-on must neither add to the costs again nor
    // need a second switch-off.
    data->EnableEventCraftingCosts();
    data->EnableEventCraftingCosts();
    EXPECT_THAT(costs(), ElementsAre("I_S_S903|3", "I_ER_U1|2"));
    data->DisableEventCraftingCosts();
    EXPECT_THAT(costs(), ElementsAre("I_S_S903"));
}

TEST_F(EventDataTest, TheTrackIsDrawnOnceAndSavedAndABlankRewardDecorationIsPassedOver) {
    // The last part of the configuration is empty, which reads as one empty decoration.
    const auto data = Load("S903|3|7|");
    ASSERT_THAT(config->RewardDecors(), ElementsAre(""));
    const auto track = Track(data);
    // With no points the milestone at 0 is already claimable. The target value of 5 buys one
    // I_R_U2 at 3 or two I_R_U1 at 2, cut down to whole shells; a target of 10 does not cover
    // I_R_R1 at 30, and one is given all the same. The blank decoration leaves milestone 4 with
    // its rewardForTest, HC|5.
    EXPECT_THAT(States(*track), ElementsAre("931 ToClaim", "I_R_U2 NotReach", "I_R_U1|2 NotReach",
                                            "I_R_R1 NotReach", "HC|5 NotReach", "I_ED2_903 NotReach"));

    // The two uncommon shells are dealt in turn; a second start keeps what was drawn.
    const auto first = config->milestone->rewardItemList;
    const auto again = Track(data);
    EXPECT_EQ(States(*again), States(*track));
    EXPECT_EQ(config->milestone->rewardItemList->size(), first->size());
}

TEST_F(EventDataTest, ReachedMilestonesAreClaimedOncePaidOnceAndAnUnlockedSpeciesHasNothingToGive) {
    // This time the last part names a decoration, which takes the place of HC|5 at milestone 4.
    const auto data = Load("S903|3|7|I_D2_903");
    config->progress->eventXP = 100;
    const auto track = Track(data);
    EXPECT_EQ(track->GetTotalXPRequiredForLevel(2), 100);
    // Levels past the last, 5, go on costing its 100 points: 400 up to level 5, and 100 for each
    // of 6, 7 and 8.
    EXPECT_EQ(track->GetTotalXPRequiredForLevel(8), 400 + 3 * 100);
    EXPECT_EQ(track->GetXPRequiredForLevel(-5), 0);
    EXPECT_EQ(track->MaxLevel(), 5);
    // 100 points reach the milestones at 0, 50 and 100, the last of them exactly; the next needs
    // 200.
    EXPECT_THAT(States(*track), ElementsAre("931 ToClaim", "I_R_U2 ToClaim", "I_R_U1|2 ToClaim",
                                            "I_R_R1 NotReach", "I_D2_903 NotReach", "I_ED2_903 NotReach"));
    EXPECT_TRUE(track->HasMilestoneToClaim());

    auto& inventory = *Get<InventoryManager>();
    track->ClaimAllRewards();
    track->ClaimAllRewards();
    EXPECT_EQ(inventory.GetItemCount(ItemInfo("I_R_U1")), 2);
    EXPECT_EQ(inventory.GetItemCount(ItemInfo("I_R_U2")), 1);
    EXPECT_FALSE(track->HasMilestoneToClaim());
    EXPECT_EQ(Get<CollectionManager>()->GetSpeciesUnlockLevel("931"), SpeciesUnlockLevel::ReadyToUnlock);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(config->milestone->rewardItemList->at(static_cast<size_t>(i)).claimed) << i;

    // A species that the player unlocked elsewhere shows as claimed, and its saved flag stays false.
    config->milestone->rewardItemList->at(0).claimed = false;
    Save().collectionData.UpdateSpeciesUnlockLevel("931", SpeciesUnlockLevel::UnlockedNoBadge);
    track->RefreshMilestoneUnlockState(config);
    // The state comes from the collection here and not from the saved flag, which the refresh
    // leaves unwritten. A claim is then refused, so the species is not given a second time.
    EXPECT_EQ(track->NodeDataList()[0]->RewardClaimState, MilestoneRewardClaimStates::Claimed);
    EXPECT_FALSE(config->milestone->rewardItemList->at(0).claimed);
    EXPECT_FALSE(track->NodeDataList()[0]->ClaimReward());
}

} // namespace
} // namespace game
