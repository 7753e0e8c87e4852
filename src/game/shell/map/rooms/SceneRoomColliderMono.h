#pragma once

#include "game/Prelude.h"

namespace engine {
class Collider;
class CompositeCollider;
} // namespace engine

namespace game {

class MapBucket;
class SceneRoomManager;

/// One outline for each room, by room number. Those of the open rooms are active, and together make
/// the water that fish and characters are kept inside.
class SceneRoomColliderMono final : public Component {
public:
    static void Describe(Fields<SceneRoomColliderMono>& fields);

    void StartUp();
    /// With no bucket, every room counts as closed.
    void RefreshRoomCollider(const MapBucket* mapBucket);
    /// Whether or not the room is open.
    Vec2 GetRoomColliderCenter(int index) const;
    Vec2 GetClosestPosInOpenRoom(Vec2 pos) const;
    /// The box around the open rooms.
    Rect OpenBounds() const;

    const std::vector<Ref<Collider>>& RoomColliderList() const { return _roomColliderList; }

private:
    void Inject(Injector& inject) override { inject(_roomManager); }

    std::vector<Ref<Collider>> _roomColliderList;
    Ref<CompositeCollider> _roomCollider2D;
    Ref<SceneRoomManager> _roomManager;
};

} // namespace game
