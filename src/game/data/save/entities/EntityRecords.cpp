/*
 * Ties the members of the pond's saved entity records to the keys they are stored under. A
 * Describe receives the Fields object for its own record type and adds pairs of key and member
 * pointer to it, so the saved form is set by these strings and not by the C++ names. The gift's
 * position is the exception, as it passes through a getter and a setter.
 */
#include "game/data/save/entities/EntityRecords.h"

namespace game {

void EntityBucketFishData::Describe(Fields<EntityBucketFishData>& fields) {
    fields.Add("speciesID", &EntityBucketFishData::speciesID);
    fields.Add("adQuickenUsed", &EntityBucketFishData::adQuickenUsed);
    fields.Add("stage", &EntityBucketFishData::stage);
    fields.Add("currentFood", &EntityBucketFishData::currentFood);
    fields.Add("feedTimeStamp", &EntityBucketFishData::feedTimeStamp);
}

void EntityBucketEggSlotData::Describe(Fields<EntityBucketEggSlotData>& fields) {
    fields.Add("speciesID", &EntityBucketEggSlotData::speciesID);
    fields.Add("laidTimeStamp", &EntityBucketEggSlotData::laidTimeStamp);
}

void EntityBucketDecorData::Describe(Fields<EntityBucketDecorData>& fields) {
    fields.Add("speciesID", &EntityBucketDecorData::speciesID);
    fields.Add("slotGUID", &EntityBucketDecorData::slotGUID);
    fields.Add("adQuickenUsed", &EntityBucketDecorData::adQuickenUsed);
    fields.Add("fusionPoints", &EntityBucketDecorData::fusionPoints);
    fields.Add("upgradeCount", &EntityBucketDecorData::upgradeCount);
    fields.Add("yieldTimeStamp", &EntityBucketDecorData::yieldTimeStamp);
    // The only key of this record marked OmitDefault; the member starts as false, so that is the
    // value the option concerns.
    fields.Add("newDecor", &EntityBucketDecorData::newDecor).OmitDefault();
    fields.Add("guid", &EntityBucketDecorData::guid);
}

void EntityBucketFoodSpotData::Describe(Fields<EntityBucketFoodSpotData>& fields) {
    fields.Add("foodPotID", &EntityBucketFoodSpotData::foodPotID);
    fields.Add("upgradeCount", &EntityBucketFoodSpotData::upgradeCount);
    fields.Add("bonusChance", &EntityBucketFoodSpotData::bonusChance);
}

void EntityBucketSetUnlockerData::Describe(Fields<EntityBucketSetUnlockerData>& fields) {
    fields.Add("usedKeyNum", &EntityBucketSetUnlockerData::usedKeyNum);
    fields.Add("claimed", &EntityBucketSetUnlockerData::claimed);
}

void EntityBucketGiftData::Describe(Fields<EntityBucketGiftData>& fields) {
    // Key and member differ here: the saved name stays rewardItemID even though the member holds a
    // whole ItemInfo.
    fields.Add("rewardItemID", &EntityBucketGiftData::rewardItem);
    fields.Property<std::vector<int>>(
        "pos", [](const EntityBucketGiftData& gift) { return std::vector(gift.pos.begin(), gift.pos.end()); },
        [](EntityBucketGiftData& gift, std::vector<int> pos) {
            // Guarantees two elements for the indexing below. A list of [150] becomes {150, 0}, an
            // empty one {0, 0}, and [1, 2, 3] loses its 3.
            pos.resize(2);
            gift.pos = {pos[0], pos[1]};
        });
    fields.Add("isEventReward", &EntityBucketGiftData::isEventReward);
}

} // namespace game
