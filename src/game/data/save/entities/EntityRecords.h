#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/data/save/buckets/Records.h"

namespace game {

struct EntityBucketFishData {
    static void Describe(Fields<EntityBucketFishData>& fields);

    std::string speciesID;
    bool adQuickenUsed = false;
    /// The feedings so far.
    int stage = 0;
    int currentFood = 0;
    int64_t feedTimeStamp = 0;
};

/// The egg that lies in a slot.
struct EntityBucketEggSlotData {
    static void Describe(Fields<EntityBucketEggSlotData>& fields);

    std::string speciesID;
    int64_t laidTimeStamp = 0;
};

struct EntityBucketDecorData {
    static void Describe(Fields<EntityBucketDecorData>& fields);

    /// The decoration's id.
    std::string speciesID;
    /// Null while it is in the inventory.
    std::optional<std::string> slotGUID;
    bool adQuickenUsed = false;
    int fusionPoints = 0;
    int upgradeCount = 0;
    /// When the wait for the next yield began.
    int64_t yieldTimeStamp = 0;
    /// Badged as new until it has been seen.
    bool newDecor = false;
    std::string guid;
};

struct EntityBucketFoodSpotData {
    static void Describe(Fields<EntityBucketFoodSpotData>& fields);

    std::string foodPotID;
    int upgradeCount = 0;
    float bonusChance = 0;
};

/// A chest that opens a set.
struct EntityBucketSetUnlockerData {
    static void Describe(Fields<EntityBucketSetUnlockerData>& fields);

    int usedKeyNum = 0;
    bool claimed = false;
};

/// A reward that lies in the pond, waiting to be picked up.
struct EntityBucketGiftData {
    static void Describe(Fields<EntityBucketGiftData>& fields);

    ItemInfo rewardItem;
    /// In hundredths of a world unit.
    std::array<int, 2> pos{};
    bool isEventReward = false;
};

} // namespace game
