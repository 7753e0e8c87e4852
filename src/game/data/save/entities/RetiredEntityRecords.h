/*
 * Declares plain value records for retired save data, with a default for each number and flag.
 * Text that may be absent is held as an optional, which keeps null distinct from an empty string.
 * The types hold no logic beyond Describe.
 */
#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

// The records of things that the pond no longer shows. They come from older saves, and are only carried.

struct EntityBucketEyeCandyData {
    static void Describe(Fields<EntityBucketEyeCandyData>& fields);

    // A plain int, while the decoration and fish records in use hold their time stamps as int64_t.
    int yieldTimeStamp = 0;
    bool adQuickenUsed = false;
    std::optional<std::string> speciesID;
    int keysUsed = 0;
    bool unlocked = false;
};

struct EntityEventFoodSpotData {
    static void Describe(Fields<EntityEventFoodSpotData>& fields);

    bool active = false;
    std::optional<std::string> markerID;
    int discount = 0;
    int bonusChance = 0;
};

struct EntityBucketEggData {
    static void Describe(Fields<EntityBucketEggData>& fields);

    std::optional<std::string> speciesID;
    int layedTimeStamp = 0;
    std::optional<std::string> markerID;
};

struct EntityBucketItemGeneratorData {
    static void Describe(Fields<EntityBucketItemGeneratorData>& fields);

    std::optional<std::string> entityType;
    std::optional<std::string> speciesID;
    int upgradeCount = 0;
    std::optional<std::string> slotGUID;
    std::optional<std::string> markerID;
    // A double here, though the event food spot holds its discount as an int, so a fraction
    // survives in this record only.
    double discount = 0;
    int bonusChance = 0;
};

struct EntityBucketChestData {
    static void Describe(Fields<EntityBucketChestData>& fields);

    float y = 0;
    float x = 0;
    std::optional<std::string> speciesID;
    bool isHidden = false;
    std::optional<std::string> chestSpritePrefix;
};

struct SavedPoint {
    static void Describe(Fields<SavedPoint>& fields);

    int x = 0;
    int y = 0;
};

struct EntityTurtleData {
    static void Describe(Fields<EntityTurtleData>& fields);

    SavedPoint startingPos;
    int daysLeftDialogsUsed = 0;
    // Has three distinct states: null, an empty list and a list with entries.
    std::optional<std::vector<std::string>> activeMissionIDs;
};

} // namespace game
