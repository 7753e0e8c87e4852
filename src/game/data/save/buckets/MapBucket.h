#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// How older saves held the map: rooms by names such as "r3".
struct LegacyMapLayout {
    static void Describe(Fields<LegacyMapLayout>& fields);

    OrderedMap<std::string, bool> roomData;
    OrderedMap<std::string, bool> decorSlotData;
};

/// The rooms and decoration slots that the player has opened.
class MapBucket final : public IDataBucket {
public:
    static void Describe(Fields<MapBucket>& fields);

    void UnlockRoom(int roomID) { unlockedRoomSet.insert(roomID); }
    bool IsRoomUnlocked(int roomID) const { return unlockedRoomSet.contains(roomID); }
    void UnlockDecorSlot(const std::string& slotID) { _unlockedDecorSlotList.insert(slotID); }
    bool IsDecorSlotUnlocked(const std::string& slotID) const {
        return _unlockedDecorSlotList.contains(slotID);
    }
    int TotalUnlockedDecorSlots() const { return static_cast<int>(_unlockedDecorSlotList.size()); }

    /// Fills whichever of the two sets is empty from the old layout, and then drops that.
    void ConvertLegacyData();
    void Clear() override;

    OrderedSet<int> unlockedRoomSet;
    std::optional<LegacyMapLayout> legacyMapData;

private:
    void ConvertLegacyRooms();

    IDSet _unlockedDecorSlotList;
};

} // namespace game
