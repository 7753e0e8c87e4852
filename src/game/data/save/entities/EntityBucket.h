#pragma once

#include "game/data/save/entities/EntityDataMapItem.h"

namespace game {

/// Everything that stands or swims in the pond, by GUID. An entity holds its own record and changes it in
/// place.
class EntityBucket final : public IDataBucket {
public:
    static void Describe(Fields<EntityBucket>& fields);

    /// Sorts the old flat list into the records of each kind. Throws, keeping the list, unless every entry
    /// could be converted.
    void ConvertLegacyData();
    void Clear() override;

    RecordMap<EntityBucketFishData> fishDict;
    /// By the slot's GUID.
    RecordMap<EntityBucketEggSlotData> eggSlotDict;
    RecordMap<EntityBucketDecorData> decorDict;
    RecordMap<EntityBucketEyeCandyData> eyeCandyDict;
    RecordMap<EntityBucketFoodSpotData> foodSpotDict;
    RecordMap<EntityBucketEggData> eggDict;
    RecordMap<EntityBucketSetUnlockerData> setUnlockerDict;
    RecordMap<EntityBucketItemGeneratorData> itemGeneratorDict;
    RecordMap<EntityBucketChestData> chestDict;
    RecordMap<EntityBucketGiftData> giftDict;
    EntityTurtleData turtleData;
    EntityEventFoodSpotData eventFoodSpotData;
    EntityGachaData gachaData;
    OrderedMap<std::string, EntityDataMapItem> legacyMapEntities;

private:
    /// Of the kinds that the pond has only one of.
    struct Converted {
        bool turtle = false;
        bool gacha = false;
    };

    void OnRead();
    bool ConvertEntity(const std::string& guid, const EntityDataMapItem& entity, Converted& converted);
};

} // namespace game
