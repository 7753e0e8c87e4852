/*
 * Reads the old all-purpose record and turns it into the record of one kind.
 * `EntityBucket::ConvertEntity` compares `entityType` and calls the matching conversion, which
 * checks the type again and then copies the fields that its kind uses. The conversions are const
 * and return new values, so storing the result is the caller's job. Named initialisers must follow
 * the order in which the target declares its members, so a reordering there has to be repeated
 * here.
 */
#include "game/data/save/entities/EntityDataMapItem.h"

namespace game {

// All kinds share this one set of keys; `entityType` decides which of them a conversion looks at.
void EntityDataMapItem::Describe(Fields<EntityDataMapItem>& fields) {
    fields.Add("speciesID", &EntityDataMapItem::speciesID);
    fields.Add("entityType", &EntityDataMapItem::entityType);
    fields.Add("slotGUID", &EntityDataMapItem::slotGUID);
    fields.Add("markerID", &EntityDataMapItem::markerID);
    fields.Add("chestSpritePrefix", &EntityDataMapItem::chestSpritePrefix);
    fields.Add("currentTab", &EntityDataMapItem::currentTab);
    fields.Add("adQuickenUsed", &EntityDataMapItem::adQuickenUsed);
    fields.Add("itemsSpawned", &EntityDataMapItem::itemsSpawned);
    fields.Add("shownBurntInList", &EntityDataMapItem::shownBurntInList);
    fields.Add("firstInteraction", &EntityDataMapItem::firstInteraction);
    fields.Add("limitedDecorDisabled", &EntityDataMapItem::limitedDecorDisabled);
    fields.Add("burntInBox", &EntityDataMapItem::burntInBox);
    fields.Add("unlocked", &EntityDataMapItem::unlocked);
    fields.Add("upgradeCount", &EntityDataMapItem::upgradeCount);
    fields.Add("stage", &EntityDataMapItem::stage);
    fields.Add("currentFood", &EntityDataMapItem::currentFood);
    fields.Add("layedTimeStamp", &EntityDataMapItem::layedTimeStamp);
    fields.Add("keysUsed", &EntityDataMapItem::keysUsed);
    fields.Add("yieldTimeStamp", &EntityDataMapItem::yieldTimeStamp);
    fields.Add("fusionPoints", &EntityDataMapItem::fusionPoints);
    fields.Add("bonusChance", &EntityDataMapItem::bonusChance);
    fields.Add("daysLeftDialogsUsed", &EntityDataMapItem::daysLeftDialogsUsed);
    fields.Add("forcedEventRolls", &EntityDataMapItem::forcedEventRolls);
    fields.Add("feedTimeStamp", &EntityDataMapItem::feedTimeStamp);
    fields.Add("normalRefreshTimestamp", &EntityDataMapItem::normalRefreshTimestamp);
    fields.Add("premiumRefreshTimestamp", &EntityDataMapItem::premiumRefreshTimestamp);
    fields.Add("eventRefreshTimestamp", &EntityDataMapItem::eventRefreshTimestamp);
    fields.Add("y", &EntityDataMapItem::y);
    fields.Add("x", &EntityDataMapItem::x);
    fields.Add("discount", &EntityDataMapItem::discount);
    fields.Add("activeMissionIDs", &EntityDataMapItem::activeMissionIDs);
    fields.Add("startingPos", &EntityDataMapItem::startingPos);
    fields.Add("itemListPremium", &EntityDataMapItem::itemListPremium);
    fields.Add("itemListNormal", &EntityDataMapItem::itemListNormal);
    fields.Add("itemListEvent", &EntityDataMapItem::itemListEvent);
    fields.Add("rollCounts", &EntityDataMapItem::rollCounts);
}

void EntityDataMapItem::Require(std::string_view type) const {
    // A mismatch means that the wrong conversion was called, hence `logic_error`; the bucket
    // reports entries that it cannot upgrade as `runtime_error`.
    if (!SameName(entityType, type))
        throw std::logic_error(
            fmt::format("An entity of type '{}' cannot be converted as '{}'", entityType, type));
}

EntityBucketFishData EntityDataMapItem::ToFishEntity() const {
    Require("basic");
    // A null species becomes a plain string here, while the eye candy and egg conversions below
    // pass the null on.
    return {.speciesID = speciesID.value_or(""),
            .adQuickenUsed = adQuickenUsed,
            .stage = stage,
            .currentFood = currentFood,
            .feedTimeStamp = feedTimeStamp};
}

// The record has no GUID of its own, so the caller passes the key under which it was stored.
EntityBucketDecorData EntityDataMapItem::ToDecorEntity(const std::string& decorGUID) const {
    Require("decor");
    return {.speciesID = speciesID.value_or(""),
            .slotGUID = slotGUID,
            .adQuickenUsed = adQuickenUsed,
            .fusionPoints = fusionPoints,
            .upgradeCount = upgradeCount,
            .yieldTimeStamp = yieldTimeStamp,
            .guid = decorGUID};
}

EntityBucketEyeCandyData EntityDataMapItem::ToEyeCandyEntity() const {
    Require("eyeCandy");
    return {.yieldTimeStamp = yieldTimeStamp,
            .adQuickenUsed = adQuickenUsed,
            .speciesID = speciesID,
            .keysUsed = keysUsed,
            .unlocked = unlocked};
}

EntityBucketEggData EntityDataMapItem::ToEggEntity() const {
    Require("egg");
    return {.speciesID = speciesID, .layedTimeStamp = layedTimeStamp, .markerID = markerID};
}

EntityBucketSetUnlockerData EntityDataMapItem::ToSetUnlockerData() const {
    Require("setUnlocker");
    // Both fields change name: `keysUsed` fills `usedKeyNum`, and for this kind `itemsSpawned`
    // fills `claimed`.
    return {.usedKeyNum = keysUsed, .claimed = itemsSpawned};
}

EntityBucketItemGeneratorData EntityDataMapItem::ToItemGeneratorData() const {
    Require("itemGenerator");
    // `entityType` is copied along, spelled as the old record had it.
    return {.entityType = entityType,
            .speciesID = speciesID,
            .upgradeCount = upgradeCount,
            .markerID = markerID,
            .discount = discount,
            .bonusChance = bonusChance};
}

EntityEventFoodSpotData EntityDataMapItem::ToEventFoodSpotData() const {
    Require("eventItemGenerator");
    // The old record has no `active` flag; that it exists at all is what makes the spot active.
    return {.active = true, .markerID = markerID};
}

EntityBucketChestData EntityDataMapItem::ToChestData() const {
    // One conversion serves two types, so `Require` cannot make the whole check: `hiddenChest`
    // passes by this test, and anything else must be `chest`.
    const bool isHidden = SameName(entityType, "hiddenChest");
    if (!isHidden)
        Require("chest");
    // A `hiddenChest` yields `isHidden` true with its sprite prefix kept; a `chest` yields false,
    // and a prefix in its record is dropped.
    return {.y = y,
            .x = x,
            .speciesID = speciesID,
            .isHidden = isHidden,
            .chestSpritePrefix = isHidden ? chestSpritePrefix : ""};
}

EntityTurtleData EntityDataMapItem::ToTurtleData() const {
    Require("turtle");
    // A null mission list stays null rather than turning into an empty one.
    return {.startingPos = startingPos,
            .daysLeftDialogsUsed = daysLeftDialogsUsed,
            .activeMissionIDs = activeMissionIDs};
}

EntityGachaData EntityDataMapItem::ToGachaData() const {
    Require("gacha");
    // Prizes are stored as texts and parsed slot by slot. The tab is parsed too, and `ParseTab`
    // settles on the normal tab when the text names none. Null roll counts become three zeros.
    return {.itemListNormal = EntityGachaData::ParseItemList(itemListNormal),
            .itemListPremium = EntityGachaData::ParseItemList(itemListPremium),
            .itemListEvent = EntityGachaData::ParseItemList(itemListEvent),
            .normalRefreshTimestamp = normalRefreshTimestamp,
            .premiumRefreshTimestamp = premiumRefreshTimestamp,
            .eventRefreshTimestamp = eventRefreshTimestamp,
            .currentTab = EntityGachaData::ParseTab(currentTab.value_or("")),
            .firstInteraction = firstInteraction,
            .shownBurntInList = shownBurntInList,
            .burntInBox = burntInBox,
            .forcedEventRolls = forcedEventRolls,
            .activeMissionIDs = activeMissionIDs,
            .limitedDecorDisabled = limitedDecorDisabled,
            .rollCounts = rollCounts.value_or(GachaRollCounts{})};
}

} // namespace game
