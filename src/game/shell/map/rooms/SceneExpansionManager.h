#pragma once

#include "engine/data/OrderedSet.h"
#include "game/data/IManualStartManager.h"

namespace game {

class MapBucket;
class RoomUnlockerEntity;
class SceneExpansionMono;

/// Which room opens from which, the gates that stand in the rooms that can be opened next, and the
/// opening itself.
class SceneExpansionManager final : public Object, public IManualStartManager {
public:
    static constexpr int ROOM_COUNT = 20;

    /// Room → the rooms it can be opened from, any one of them. Walked in this order everywhere.
    static const OrderedMap<int, std::vector<int>>& ROOM_UNLOCK_REQ();

    void InitSceneExpansionInfo(Ref<SceneExpansionMono> sceneExpansionMono) {
        _expansionMono = sceneExpansionMono;
    }
    void Init(MapBucket& mapBucket);

    /// Puts a gate in every closed room that borders an open one and has none yet.
    void ShowToUnlockRoom();
    void UpdateTintsForKeyCount(int keyCount);
    void OnUnlockRoomHandle(int roomID);
    /// How many rooms lie on the way from room 0, along the first way into each.
    static int SimpleGetStepsToUnlockRoomID(int roomID);
    void DebugUnlockAllRooms();

    int UnlockedRoomCount() const;
    const OrderedSet<int>& UnlockedRoomSet() const;
    const OrderedMap<int, Ref<RoomUnlockerEntity>>& LockerEntityDict() const { return _lockerEntityDict; }
    /// Whether some open room leads into this closed one.
    bool IsReachable(int roomID) const;
    /// Whether a room that has just opened still has its weed clearing away over what lies in it.
    bool IsClearingWeed() const;

    /// Not supported.
    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override {}

    Event<> OnRoomInitiated;
    Event<int> OnRoomUnlocked;

private:
    void Inject(Injector& inject) override;

    Ref<SceneExpansionMono> _expansionMono;
    /// Absent where the map is built without a game around it: then no gate stands anywhere.
    Ref<Factory<RoomUnlockerEntity>> _roomLockerEntityFactory;
    /// The save outlives every map, and its buckets never move.
    MapBucket* _mapBucket = nullptr;
    OrderedMap<int, Ref<RoomUnlockerEntity>> _lockerEntityDict;
};

} // namespace game
