/*
 * Checks how the save is read from JSON and written back, and the rules its buckets keep. Most
 * tests fill the save from the fixture or a short text, act on one bucket, and look at its fields
 * or at the JSON written. Old saves take two steps: reading sets the entities of the old map
 * aside, and ConvertLegacyData then sorts them into the present dictionaries, so a test of old
 * data has to call both.
 */
#include "engine/io/Files.h"
#include "game/data/save/PeloraGameData.h"
#include "support/EngineTest.h"

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SaveTest : public EngineTest {
protected:
    static std::string EveryBucket() {
        return *Files::Read(std::filesystem::path(SAVE_FIXTURES) / "EveryBucket.json");
    }
    Json Written() const { return Json::Parse(save->ToJson()); }
    // Puts the entities where old saves held them, under "Map_1".
    void ReadOldMap(const std::string& entities) {
        save->FromJsonOverwrite(R"({"entityData": {"Map_1": )" + entities + "}}");
    }

    std::shared_ptr<PeloraGameData> save = std::make_shared<PeloraGameData>();
};

TEST_F(SaveTest, WritesBackEveryKeyAndValueInTheOrderItWasRead) {
    save->FromJsonOverwrite(EveryBucket());

    // Both sides are parsed and dumped alike, so the spacing of the fixture does not matter.
    EXPECT_EQ(Written().Dump(true), Json::Parse(EveryBucket()).Dump(true));
}

TEST_F(SaveTest, ReadingReplacesTheBucketsThatAreNamedAndLeavesTheRest) {
    save->FromJsonOverwrite(EveryBucket());
    // Held across the second read to show that a bucket is filled in place and references to it
    // stay good.
    const UserDataBucket& held = save->userData;

    save->FromJsonOverwrite(R"({"userData": {"hardC": 1}, "entityData":
        {"decorDict": {"key": {"guid": "other"}}, "fishDict": {"gone": null}, "gachaData": {"currentTab": "event"}, "Map_1": null}})");

    EXPECT_EQ(held.hardC, 1);
    // A named bucket is replaced whole, not merged: what the text leaves out falls back to its
    // default.
    EXPECT_EQ(held.softC, 0);
    EXPECT_FALSE(Written().At("userData").Find("EnableDebug"));
    // The text does not name itemData, so its entries stay.
    EXPECT_EQ(save->itemData.GetKeyCount(), 2);
    // The dictionary's key decides the guid, over the "other" written in the entry.
    EXPECT_EQ(save->entityData.decorDict.at("key")->guid, "key");
    // An entry that is null is dropped, not kept as an empty pointer.
    EXPECT_TRUE(save->entityData.fishDict.empty());
    EXPECT_EQ(save->entityData.gachaData.currentTab, GachaTicketType::Event);
}

TEST_F(SaveTest, ATextThatCannotBeReadChangesNothing) {
    save->FromJsonOverwrite(EveryBucket());
    const std::string before = save->ToJson();

    // Each text opens with a valid, empty userData, so reading that applied one bucket after
    // another would already have wiped it before the failure. The first is refused because
    // entityData needs its "Map_1", even if that is only null or empty.
    for (const char* spoilt : {R"("entityData": {})", R"("timeData": {"timeCheated": "soon"})",
                               R"("entityData": {"Map_1": {}, "giftDict": {"g": {"rewardItemID": "??"}}})"}) {
        EXPECT_ANY_THROW(save->FromJsonOverwrite(fmt::format(R"({{"userData": {{}}, {}}})", spoilt)))
            << spoilt;
        EXPECT_EQ(save->ToJson(), before) << spoilt;
    }
}

TEST_F(SaveTest, AResetKeepsOnlyThePityCountersAndAFewMarks) {
    // The expected save starts out empty and gets just the values spelt out here, so anything else
    // that outlives the reset makes the texts differ.
    const auto expected = std::make_shared<PeloraGameData>();
    expected->FromJsonOverwrite(R"({
        "entityData": {"Map_1": {}, "gachaData": {"speciesID": "Crab", "limitedDecorDisabled": true, "activeMissionIDs": []}},
        "userData": {"shopPacksViewed": true}, "achievementData": {"LastLoginTimeStamp": 51},
        "missionData": {"lastCyclicMissionEndDate": ""}, "storedEntityData": {},
        "shopData": {"ShopRefreshDate": "14-03-2025", "ShopEventRefreshDate": "13-03-2025", "ShopVersion": 1},
        "fyberVideoData": {"dayLastVideoWatched": "", "lastEntityVideoWatchedTimestamp": 63}})");
    expected->userData.FillBlanks();
    save->FromJsonOverwrite(EveryBucket());
    // Taken before the reset; taken afterwards, the counters would only be compared with
    // themselves.
    expected->forcedItemData = save->forcedItemData;

    save->GenerateDefaultState();

    EXPECT_EQ(Written().Dump(true), Json::Parse(expected->ToJson()).Dump(true));
}

TEST_F(SaveTest, AnOldMapConverts) {
    ReadOldMap(R"({
        "a": {"entityType": "basic", "speciesID": "002", "stage": 3, "feedTimeStamp": 77},
        "b": {"entityType": "decor", "speciesID": "I_D2_001", "slotGUID": "u1", "upgradeCount": 2},
        "c": {"entityType": "cave"},
        "d": {"entityType": "setUnlocker", "keysUsed": 2, "itemsSpawned": true},
        "e": {"entityType": "chest", "chestSpritePrefix": "Old"},
        "f": {"entityType": "gacha", "currentTab": "Premium", "itemListNormal": {"p1": "SC|30"}}})");
    // Names other buckets than the first read, so the old map stays waiting. Rooms were once flags
    // by name: "r3" becomes 3, "r4" is false and falls away, and "rx" and the empty name give no
    // number and are skipped.
    save->FromJsonOverwrite(R"({
        "mapData": {"Map_1": {"roomData": {"r3": true, "r4": false, "rx": true, "": true}, "decorSlotData": {"u1": false}}},
        "storedEntityData": {"s": {"entityType": "decor", "speciesID": "I_D2_009"}, "t": {"entityType": "food"}}})");

    save->ConvertLegacyData();

    const Json written = Written();
    const Json& entities = written.At("entityData");
    // The entity type is gone, as the dictionary now tells it, and fields the old entry lacked are
    // written with defaults.
    EXPECT_EQ(
        entities.At("fishDict").Dump(),
        R"({"a":{"speciesID":"002","adQuickenUsed":false,"stage":3,"currentFood":0,"feedTimeStamp":77}})");
    EXPECT_EQ(entities.At("decorDict").At("b").At("guid"), "b");
    // Two fields change their names: keysUsed becomes usedKeyNum and itemsSpawned becomes claimed.
    EXPECT_EQ(entities.At("setUnlockerDict").Dump(), R"({"d":{"usedKeyNum":2,"claimed":true}})");
    // The old sprite prefix is not carried over.
    EXPECT_EQ(entities.At("chestDict").At("e").At("chestSpritePrefix"), "");
    EXPECT_EQ(entities.At("gachaData").At("itemListNormal").Dump(), R"({"p1":"SC|30"})");
    EXPECT_EQ(entities.At("gachaData").At("currentTab"), "Premium");
    // Left as an empty object instead of removed, since reading asks for the key.
    EXPECT_EQ(entities.At("Map_1").Dump(), "{}");
    // The slot is listed although its old flag was false.
    EXPECT_EQ(written.At("mapData").Dump(), R"({"roomData":[3],"decorSlotData":["u1"]})");
    EXPECT_EQ(written.At("storedEntityData").Dump(), "{}");
    EXPECT_EQ(save->storedData.decors.size(), 1);
    // All six count, even the cave.
    EXPECT_TRUE(Logged("Successfully upgraded 6 legacy items"));
    EXPECT_TRUE(Logged("Failed to parse roomID from rx"));
}

TEST_F(SaveTest, AnOldMapThatCannotBeWhollyConvertedIsKept) {
    // A second turtle is one too many, and "Chest" fails by its capital letter, as "chest"
    // converts above. Either way the first entity succeeds, hence 1 of 2.
    for (const char* second : {"turtle", "Chest"}) {
        ReadOldMap(
            fmt::format(R"({{"a": {{"entityType": "turtle"}}, "b": {{"entityType": "{}"}}}})", second));

        EXPECT_THAT([&] { save->ConvertLegacyData(); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("1 of 2 upgraded")));
        // The entity that did convert is kept here too, so a failure loses nothing of the old map.
        EXPECT_EQ(save->entityData.legacyMapEntities.size(), 2);
    }
}

TEST_F(SaveTest, StoresRefuseToGoBelowZero) {
    ItemBucket& items = save->itemData;
    // A change by zero is reported as failed for an item not held.
    EXPECT_FALSE(items.TryModifyAmount("I_F_S001", 0));
    EXPECT_TRUE(items.TryModifyAmount("I_F_S001", 2));
    // The amount is a signed change, so this asks whether 3 can be taken from 2.
    EXPECT_FALSE(items.HasEnough("I_F_S001", -3));
    // This value cannot be negated within an int, so a check that turned it positive first would
    // overflow.
    EXPECT_FALSE(items.TryModifyAmount("I_F_S001", INT32_MIN));
    EXPECT_TRUE(items.TryModifyAmount("I_F_S001", -2));
    EXPECT_FALSE(items.TryModifyAmount("I_F_S001", -1));
    // Spending the last one leaves the entry at 0 instead of erasing it.
    EXPECT_EQ(items.foodDict, (Counts{{"I_F_S001", 0}}));
    // Currency is not kept in this bucket, and asking for it throws instead of answering 0.
    EXPECT_THAT([&] { items.GetItemCount("HC"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("HardCurrency")));

    save->userData.ticketsPremium = 1;
    EXPECT_FALSE(save->userData.TryModifyTicketCount(GachaTicketType::Premium, -2));
    // Succeeds only because the refused change before it left the single ticket alone.
    EXPECT_TRUE(save->userData.TryModifyTicketCount(GachaTicketType::Premium, -1));
    EXPECT_EQ(save->userData.ticketsPremium, 0);
}

TEST_F(SaveTest, LevelsOnlyRiseAndHiresExtendWhileTheyRun) {
    CollectionDataBucket& collection = save->collectionData;
    collection.UpdateSpeciesUnlockLevel("001", SpeciesUnlockLevel::Discovered);
    // The call returns the level that holds afterwards, not the one asked for.
    EXPECT_EQ(collection.UpdateSpeciesUnlockLevel("001", SpeciesUnlockLevel::ReadyToUnlock),
              SpeciesUnlockLevel::Discovered);
    // Decor never recorded gives -1, which sets it apart from level 0.
    EXPECT_EQ(collection.GetDecorMaxLevel("I_D2_001"), -1);
    collection.CheckUpgradeDecorLevel("I_D2_001", 2);
    collection.CheckUpgradeDecorLevel("I_D2_001", 1);
    EXPECT_EQ(collection.GetDecorMaxLevel("I_D2_001"), 2);

    constexpr int64_t DAY = 86'400;
    HCCharacterDataBucket& hire = save->hcCharacterData;
    hire.IncreaseHiringTime(7, DAY);
    // The hire runs from DAY for 7 days, up to 8 * DAY. One second before that it still runs, so
    // the start stays and the days add up to 10.
    hire.IncreaseHiringTime(3, 8 * DAY - 1);
    EXPECT_EQ(std::pair(hire.hireTime, hire.hireDuration), std::pair(DAY, 10));
    // The end is now 1 + 10 = 11 days. At that very second the hire is over, so a new one begins
    // with 3 days.
    hire.IncreaseHiringTime(3, 11 * DAY);
    EXPECT_EQ(std::pair(hire.hireTime, hire.hireDuration), std::pair(11 * DAY, 3));
}

TEST_F(SaveTest, AnOfferThatEndsTakesItsPacksAlong) {
    save->FromJsonOverwrite(EveryBucket());

    // One second before its end the offer still stands; at the end itself it goes, together with
    // its packs.
    save->shopData.CleanExpireLTO(1'799'999'999);
    EXPECT_EQ(save->shopData.shopActiveSpecials.size(), 1);
    save->shopData.CleanExpireLTO(1'800'000'000);
    EXPECT_TRUE(save->shopData.shopActiveSpecials.empty());
    EXPECT_TRUE(save->shopData.activeLTOs.empty());
}

TEST(PlayerEventConfigTest, ReadsTheCustomDataOfFullEventsOnly) {
    PlayerEventConfig config;
    config.eventID = "herons";
    config.SetCalendarConfig(std::make_shared<CalendarItem>(
        CalendarItem{.type = "miniEvent", .configData = "S004|x|9|I_D2_1, I_D2_2"}));
    // The data is passed over for a miniEvent, so the same text gives nothing until the type
    // changes below.
    config.SetupConfigData();
    EXPECT_FALSE(config.HasCustomData());

    config.calendarConfig->type = "event";
    config.SetupConfigData();
    EXPECT_TRUE(config.HasCustomData());
    // The "x" in the second place is read as 0 instead of being refused.
    EXPECT_EQ(std::tuple(config.ConfigSetID(), config.MinSetID(), config.MaxSetID()),
              std::tuple("S004", 0, 9));
    // Decors are split at commas, without the blank after one.
    EXPECT_THAT(config.RewardDecors(), ElementsAre("I_D2_1", "I_D2_2"));

    // The first text has only three of the four parts.
    for (const char* text : {"S004|1|9", "S004|1|x|"}) {
        EXPECT_THAT([&] { config.DeserializePlayerEventConfigData(text); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr("format event herons")));
        // The failed read also drops the data of the good one before it, so no stale values are
        // left.
        EXPECT_FALSE(config.HasCustomData());
    }
}

} // namespace
