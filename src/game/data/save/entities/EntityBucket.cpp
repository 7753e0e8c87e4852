/*
 * Keeps the pond's records by kind, repairs them after a load, and moves the entries of the old
 * flat list into them. A load ends in `OnRead`, while `ConvertLegacyData` is a separate call that
 * needs the list to have been read. It passes the entries one by one to `ConvertEntity`, which
 * picks the target by type, and empties the list only when the count of successes matches its
 * size.
 */
#include "game/data/save/entities/EntityBucket.h"

namespace game {

namespace {

template <class Record>
void AddNew(RecordMap<Record>& records, const std::string& guid, Record record) {
    // `try_emplace` leaves an existing record alone, so a GUID already in the map throws instead
    // of being overwritten.
    if (!records.try_emplace(guid, std::make_shared<Record>(std::move(record))).second)
        throw std::runtime_error("An entity with the same key has already been added: " + guid);
}

/// True only the first time.
bool ClaimOnly(bool& taken, std::string_view kind) {
    if (taken)
        Log::Error("Multiple {} found in legacy data. Only the first will be converted", kind);
    return !std::exchange(taken, true);
}

} // namespace

void EntityBucket::Describe(Fields<EntityBucket>& fields) {
    fields.Add("fishDict", &EntityBucket::fishDict);
    fields.Add("eggSlotDict", &EntityBucket::eggSlotDict);
    fields.Add("decorDict", &EntityBucket::decorDict);
    fields.Add("eyeCandyDict", &EntityBucket::eyeCandyDict);
    fields.Add("foodSpotDict", &EntityBucket::foodSpotDict);
    fields.Add("eggDict", &EntityBucket::eggDict);
    fields.Add("setUnlockerDict", &EntityBucket::setUnlockerDict);
    fields.Add("itemGeneratorDict", &EntityBucket::itemGeneratorDict);
    fields.Add("chestDict", &EntityBucket::chestDict);
    fields.Add("giftDict", &EntityBucket::giftDict);
    fields.Add("turtleData", &EntityBucket::turtleData);
    fields.Add("eventFoodSpotData", &EntityBucket::eventFoodSpotData);
    fields.Add("gachaData", &EntityBucket::gachaData);
    fields.Add("Map_1", &EntityBucket::legacyMapEntities).Required();
    fields.AfterRead(&EntityBucket::OnRead);
}

void EntityBucket::OnRead() {
    // The nulls must go before the loop below, which dereferences each decor record.
    DropNulls(fishDict);
    DropNulls(eggSlotDict);
    DropNulls(decorDict);
    DropNulls(foodSpotDict);
    DropNulls(setUnlockerDict);
    DropNulls(giftDict);
    // The map key decides a decor's GUID, so it is copied into the record.
    for (const auto& [guid, decor] : decorDict)
        decor->guid = guid;
}

void EntityBucket::ConvertLegacyData() {
    Converted converted;
    size_t count = 0;
    for (const auto& [guid, entity] : legacyMapEntities)
        count += ConvertEntity(guid, entity, converted);

    // Each entry that converts adds 1. With 40 entries and one unsupported type, 39 is less than
    // 40, and the throw comes before the list is emptied.
    if (count < legacyMapEntities.size())
        throw std::runtime_error(fmt::format("Failed to upgrade all legacy items. {} of {} upgraded", count,
                                             legacyMapEntities.size()));
    Log::Info("Successfully upgraded {} legacy items", count);
    legacyMapEntities.clear();
}

// Returns true for an entry that is dealt with and false for one that counts as a failure. Types
// are matched exactly, including case.
bool EntityBucket::ConvertEntity(const std::string& guid, const EntityDataMapItem& entity,
                                 Converted& converted) {
    const std::string& type = entity.entityType;
    if (type == "basic") {
        AddNew(fishDict, guid, entity.ToFishEntity());
    } else if (type == "decor") {
        AddNew(decorDict, guid, entity.ToDecorEntity(guid));
    } else if (type == "eyeCandy") {
        AddNew(eyeCandyDict, guid, entity.ToEyeCandyEntity());
    } else if (type == "egg") {
        AddNew(eggDict, guid, entity.ToEggEntity());
    } else if (type == "setUnlocker") {
        AddNew(setUnlockerDict, guid, entity.ToSetUnlockerData());
    } else if (type == "itemGenerator") {
        AddNew(itemGeneratorDict, guid, entity.ToItemGeneratorData());
    } else if (type == "eventItemGenerator") {
        eventFoodSpotData = entity.ToEventFoodSpotData();
    } else if (type == "chest" || type == "hiddenChest") {
        AddNew(chestDict, guid, entity.ToChestData());
    } else if (type == "turtle") {
        // `turtleData` is a plain value that cannot show whether it has been set, so the flag in
        // `converted` remembers it.
        if (!ClaimOnly(converted.turtle, "turtles"))
            return false;
        turtleData = entity.ToTurtleData();
    } else if (type == "gacha") {
        if (!ClaimOnly(converted.gacha, "gacha"))
            return false;
        gachaData = entity.ToGachaData();
    } else if (type != "cuttlefish" && type != "cave") { // These two have left the game.
        // Cuttlefish and caves pass this by and return true with nothing stored; counted as
        // failures, they would make the whole upgrade throw.
        Log::Error("Unsupported entity type during legacy conversion: {}", type);
        return false;
    }
    return true;
}

void EntityBucket::Clear() {
    // The board data is carried over the reset so that its own `Clear` can choose what to keep.
    // Records still held elsewhere stay alive, but the bucket no longer has them.
    gachaData = std::exchange(*this, {}).gachaData;
    gachaData.Clear();
}

} // namespace game
