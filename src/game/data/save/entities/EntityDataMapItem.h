/*
 * Declares one flat record in which the fields of all kinds lie side by side, with a conversion
 * for each kind of target. The bucket's upgrade reads `entityType` to choose the conversion, and
 * the result is a new value, so the old record can be dropped afterwards.
 */
#pragma once

#include "game/data/save/entities/EntityGachaData.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/save/entities/RetiredEntityRecords.h"

namespace game {

/// The one record in which older saves held every kind of entity. Each conversion throws for a record
/// whose `entityType` is not the one that it converts.
struct EntityDataMapItem {
    static void Describe(Fields<EntityDataMapItem>& fields);

    EntityBucketFishData ToFishEntity() const;
    EntityBucketDecorData ToDecorEntity(const std::string& decorGUID) const;
    EntityBucketEyeCandyData ToEyeCandyEntity() const;
    EntityBucketEggData ToEggEntity() const;
    EntityBucketSetUnlockerData ToSetUnlockerData() const;
    EntityBucketItemGeneratorData ToItemGeneratorData() const;
    EntityEventFoodSpotData ToEventFoodSpotData() const;
    // Accepts both `chest` and `hiddenChest`.
    EntityBucketChestData ToChestData() const;
    EntityTurtleData ToTurtleData() const;
    EntityGachaData ToGachaData() const;

    // Null is kept apart from an empty text, and some conversions pass it on.
    std::optional<std::string> speciesID;
    // Picks the conversion and is checked again inside it.
    std::string entityType;
    std::optional<std::string> slotGUID;
    std::optional<std::string> markerID;
    std::optional<std::string> chestSpritePrefix;
    std::optional<std::string> currentTab;
    bool adQuickenUsed = false;
    bool itemsSpawned = false;
    bool shownBurntInList = false;
    // Starts false, whereas `EntityGachaData` starts it true, so a record that never set it
    // converts to false.
    bool firstInteraction = false;
    bool limitedDecorDisabled = false;
    bool burntInBox = false;
    bool unlocked = false;
    int upgradeCount = 0;
    int stage = 0;
    int currentFood = 0;
    // An int, unlike the 64-bit feed and refresh times below.
    int layedTimeStamp = 0;
    int keysUsed = 0;
    int yieldTimeStamp = 0;
    int fusionPoints = 0;
    int bonusChance = 0;
    int daysLeftDialogsUsed = 0;
    int forcedEventRolls = 0;
    int64_t feedTimeStamp = 0;
    int64_t normalRefreshTimestamp = 0;
    int64_t premiumRefreshTimestamp = 0;
    int64_t eventRefreshTimestamp = 0;
    float y = 0;
    float x = 0;
    double discount = 0;
    std::optional<std::vector<std::string>> activeMissionIDs;
    SavedPoint startingPos;
    // Still texts here; `ToGachaData` parses them into prizes.
    GachaTextList itemListPremium;
    GachaTextList itemListNormal;
    GachaTextList itemListEvent;
    std::optional<GachaRollCounts> rollCounts;

private:
    // Throws `logic_error` unless `entityType` matches.
    void Require(std::string_view type) const;
};

} // namespace game
