/*
 * Lists the saved keys of the retired records, so that their data keeps its shape while it is
 * carried along. The functions are independent of one another, except that the turtle's starting
 * position is itself a described record, SavedPoint. Several keys have a spelling or capital
 * letter of their own, and those strings must stay as they are for existing saves to match.
 */
#include "game/data/save/entities/RetiredEntityRecords.h"

namespace game {

void EntityBucketEyeCandyData::Describe(Fields<EntityBucketEyeCandyData>& fields) {
    fields.Add("yieldTimeStamp", &EntityBucketEyeCandyData::yieldTimeStamp);
    fields.Add("adQuickenUsed", &EntityBucketEyeCandyData::adQuickenUsed);
    fields.Add("speciesID", &EntityBucketEyeCandyData::speciesID);
    fields.Add("keysUsed", &EntityBucketEyeCandyData::keysUsed);
    fields.Add("unlocked", &EntityBucketEyeCandyData::unlocked);
}

void EntityEventFoodSpotData::Describe(Fields<EntityEventFoodSpotData>& fields) {
    fields.Add("active", &EntityEventFoodSpotData::active);
    fields.Add("markerID", &EntityEventFoodSpotData::markerID);
    fields.Add("discount", &EntityEventFoodSpotData::discount);
    fields.Add("bonusChance", &EntityEventFoodSpotData::bonusChance);
}

void EntityBucketEggData::Describe(Fields<EntityBucketEggData>& fields) {
    fields.Add("speciesID", &EntityBucketEggData::speciesID);
    // Spelled "layed" in the saved key, whereas the current egg slot record uses laidTimeStamp.
    // The two are not interchangeable.
    fields.Add("layedTimeStamp", &EntityBucketEggData::layedTimeStamp);
    fields.Add("markerID", &EntityBucketEggData::markerID);
}

void EntityBucketItemGeneratorData::Describe(Fields<EntityBucketItemGeneratorData>& fields) {
    fields.Add("entityType", &EntityBucketItemGeneratorData::entityType);
    fields.Add("speciesID", &EntityBucketItemGeneratorData::speciesID);
    fields.Add("upgradeCount", &EntityBucketItemGeneratorData::upgradeCount);
    fields.Add("slotGUID", &EntityBucketItemGeneratorData::slotGUID);
    fields.Add("markerID", &EntityBucketItemGeneratorData::markerID);
    fields.Add("discount", &EntityBucketItemGeneratorData::discount);
    fields.Add("bonusChance", &EntityBucketItemGeneratorData::bonusChance);
}

void EntityBucketChestData::Describe(Fields<EntityBucketChestData>& fields) {
    // Here y is added before x, the reverse of SavedPoint. The keys tell them apart, not their
    // position in this list.
    fields.Add("y", &EntityBucketChestData::y);
    fields.Add("x", &EntityBucketChestData::x);
    fields.Add("speciesID", &EntityBucketChestData::speciesID);
    // The key begins with a capital letter although the member does not.
    fields.Add("IsHidden", &EntityBucketChestData::isHidden);
    // Marked OmitNull, unlike speciesID, which is just as optional.
    fields.Add("chestSpritePrefix", &EntityBucketChestData::chestSpritePrefix).OmitNull();
}

void SavedPoint::Describe(Fields<SavedPoint>& fields) {
    fields.Add("x", &SavedPoint::x);
    fields.Add("y", &SavedPoint::y);
}

void EntityTurtleData::Describe(Fields<EntityTurtleData>& fields) {
    fields.Add("startingPos", &EntityTurtleData::startingPos);
    fields.Add("daysLeftDialogsUsed", &EntityTurtleData::daysLeftDialogsUsed);
    // The option concerns a missing list; an optional that holds an empty list is not null.
    fields.Add("activeMissionIDs", &EntityTurtleData::activeMissionIDs).OmitNull();
}

} // namespace game
