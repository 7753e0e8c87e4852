/*
 * Switches each room's outline on or off to match the save, and answers questions about the open
 * water from the composite above them. The answers follow the last RefreshRoomCollider, so it has
 * to run after a room opens and before they are used.
 */
#include "game/shell/map/rooms/SceneRoomColliderMono.h"

#include "engine/math/Collider.h"
#include "game/data/save/buckets/MapBucket.h"
#include "game/shell/map/rooms/SceneRoomManager.h"

namespace game {
namespace {

const RegisterComponent<SceneRoomColliderMono> REGISTERED;

} // namespace

void SceneRoomColliderMono::Describe(Fields<SceneRoomColliderMono>& fields) {
    fields.Add("rooms", &SceneRoomColliderMono::_roomColliderList);
    fields.Add("composite", &SceneRoomColliderMono::_roomCollider2D);
}

void SceneRoomColliderMono::StartUp() {
    // The composite takes in whatever colliders lie below it; each room's must.
    for (size_t room = 0; room < _roomColliderList.size(); ++room)
        if (!_roomColliderList[room]->GetNode().IsWithin(_roomCollider2D->GetNode()))
            throw std::logic_error(
                fmt::format("The collider of room {} is not part of the rooms' composite", room));
    // Registers only once every outline has passed the check.
    _roomManager->InitRoomColliderMono(this);
}

void SceneRoomColliderMono::RefreshRoomCollider(const MapBucket* mapBucket) {
    // Goes over every room, so it closes outlines as well as opening them.
    for (size_t room = 0; room < _roomColliderList.size(); ++room)
        _roomColliderList[room]->GetNode().SetActive(mapBucket &&
                                                     mapBucket->IsRoomUnlocked(static_cast<int>(room)));
}

Vec2 SceneRoomColliderMono::GetRoomColliderCenter(int index) const {
    // Throws std::out_of_range for an index outside the list, a negative one included.
    return _roomColliderList.at(index)->Bounds().Centre();
}

Vec2 SceneRoomColliderMono::GetClosestPosInOpenRoom(Vec2 pos) const {
    return _roomCollider2D->Nearest(pos);
}

Rect SceneRoomColliderMono::OpenBounds() const {
    return _roomCollider2D->Bounds();
}

} // namespace game
