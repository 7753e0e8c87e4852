/*
 * Saves the opened rooms and slots, and moves the older layout into the two current sets.
 */
#include "game/data/save/buckets/MapBucket.h"

#include "engine/io/Text.h"

namespace game {

void LegacyMapLayout::Describe(Fields<LegacyMapLayout>& fields) {
    fields.Add("roomData", &LegacyMapLayout::roomData);
    fields.Add("decorSlotData", &LegacyMapLayout::decorSlotData);
}

void MapBucket::Describe(Fields<MapBucket>& fields) {
    fields.Add("roomData", &MapBucket::unlockedRoomSet);
    fields.Add("decorSlotData", &MapBucket::_unlockedDecorSlotList);
    // Left out when null, so the old layout is no longer written once it has been converted.
    fields.Add("Map_1", &MapBucket::legacyMapData).OmitNull();
}

void MapBucket::ConvertLegacyData() {
    if (!legacyMapData)
        return;
    // Each set is tested by itself, so one that already has entries is never mixed with old data.
    if (unlockedRoomSet.empty())
        ConvertLegacyRooms();
    if (_unlockedDecorSlotList.empty()) {
        for (const std::string& slotID : legacyMapData->decorSlotData.Keys())
            UnlockDecorSlot(slotID);
    }
    // Dropped last, since both steps read it; a second call then returns at once.
    legacyMapData.reset();
}

void MapBucket::ConvertLegacyRooms() {
    for (const auto& [name, isOpen] : legacyMapData->roomData) {
        if (!isOpen)
            continue;
        // "r3" gives "3" and then room 3. The empty name is caught first because `substr(1)` would
        // throw on it. A name that fails to parse is logged and the remaining rooms are still
        // converted.
        if (const auto roomID = name.empty() ? std::nullopt : Text::TryParseInt(name.substr(1)))
            UnlockRoom(*roomID);
        else
            Log::Error("Failed to parse roomID from {}", name);
    }
}

void MapBucket::Clear() {
    unlockedRoomSet.clear();
    _unlockedDecorSlotList.clear();
}

} // namespace game
