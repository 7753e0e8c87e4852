#pragma once

#include "engine/data/OrderedSet.h"
#include "game/data/IManualStartManager.h"

namespace game {

class GlobalEntitySpawner;
class MapBucket;
class RoomUnlockRewardManager;
class SceneExpansionManager;
class SceneRoomColliderMono;
class SceneRoomGridsMono;
class SceneRoomRoutineManager;
class WorldBounds;

/// Answers where the rooms are and which are open, and follows the rooms as they open. Room 0 is
/// always open.
class SceneRoomManager final : public Object, public IManualStartManager {
public:
    void InitRoomGridMono(Ref<SceneRoomGridsMono> roomGridsMono) { _roomGridsMono = roomGridsMono; }
    void InitRoomColliderMono(Ref<SceneRoomColliderMono> roomColliderMono) {
        _roomColliderMono = roomColliderMono;
    }

    /// Binds the saved rooms; everything that asks where things may be depends on it.
    void InitUnlockedRoomSet(MapBucket& mapBucket);
    void OnKeyAmountChanged(int newKeyAmount);

    /// Not supported.
    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override;

    /// False for every room until the saved rooms are bound.
    bool IsRoomUnlocked(int roomID) const;
    const OrderedSet<int>& UnlockedRoomSet() const;
    int GetClosestRoomID(Vec2 pos) const;
    Vec2 GetClosestPosInOpenRoom(Vec2 pos) const;
    Vec2 GetRandomPosInOpenRoom() const;
    bool IsPositionAccessible(Vec2 pos) const;
    Vec2 GetRoomCenter(int roomID) const;

    const Ref<SceneRoomGridsMono>& RoomGrids() const { return _roomGridsMono; }
    const Ref<SceneRoomColliderMono>& RoomColliders() const { return _roomColliderMono; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnRoomUnlockedHandle(int roomID);
    void RefreshRoomsAndBounds();

    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<SceneExpansionManager> _expansionManager;
    Ref<WorldBounds> _worldBounds;
    Ref<RoomUnlockRewardManager> _rewardManager;
    Ref<SceneRoomRoutineManager> _routineManager;
    Ref<SceneRoomGridsMono> _roomGridsMono;
    Ref<SceneRoomColliderMono> _roomColliderMono;
    /// The save outlives every map, and its buckets never move.
    MapBucket* _mapBucket = nullptr;
    Subscription _roomUnlocked;
};

} // namespace game
