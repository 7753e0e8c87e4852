/*
 * Keeps the room outlines, the world bounds and the navigation nodes in step with the rooms open
 * in the save, and answers where a point lies among them. InitUnlockedRoomSet supplies the save's
 * bucket and does the first refresh; after that each OnRoomUnlocked event repeats it and adds the
 * reward. Questions about cells go to the grid, those about outlines to the colliders.
 */
#include "game/shell/map/rooms/SceneRoomManager.h"

#include "extensions/collections/ListExtensions.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/save/buckets/MapBucket.h"
#include "game/progression/FishRewards.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

namespace game {
namespace {

// Lets UnlockedRoomSet return a reference even before there is a bucket.
const OrderedSet<int> NO_ROOMS;

} // namespace

void SceneRoomManager::Inject(Injector& inject) {
    inject(_globalEntitySpawner, _expansionManager, _worldBounds, _routineManager);
    // Absent only where the map is built without a game around it.
    inject.Optional(_rewardManager);
}

void SceneRoomManager::OnCreated() {
    _globalEntitySpawner->RegisterSceneRoomManager(this);
}

void SceneRoomManager::InitUnlockedRoomSet(MapBucket& mapBucket) {
    // Set before the refresh below, which would otherwise treat every room as closed.
    _mapBucket = &mapBucket;
    _expansionManager->Init(mapBucket);
    // Rooms already open in the save are covered by the refresh that follows, not by this event.
    _expansionManager->OnRoomUnlocked.Add(this, &SceneRoomManager::OnRoomUnlockedHandle);
    RefreshRoomsAndBounds();
}

void SceneRoomManager::OnKeyAmountChanged(int newKeyAmount) {
    _expansionManager->UpdateTintsForKeyCount(newKeyAmount);
}

Task<> SceneRoomManager::ManualStart(CancellationToken) {
    throw std::logic_error("SceneRoomManager does not support ManualStart");
}

void SceneRoomManager::CleanUp() {
    if (_expansionManager)
        _expansionManager->OnRoomUnlocked.Remove(this, &SceneRoomManager::OnRoomUnlockedHandle);
}

// The bucket must already list the room when this runs, since both the outlines and the access
// test read it. The outlines are refreshed first because OpenBounds is taken from them.
void SceneRoomManager::OnRoomUnlockedHandle(int roomID) {
    _roomColliderMono->RefreshRoomCollider(_mapBucket);
    _worldBounds->ExpandToContainBounds(_roomColliderMono->OpenBounds());
    // Given only here and not in RefreshRoomsAndBounds, so loading a save with open rooms does not
    // reward them again.
    if (_rewardManager)
        _rewardManager->GiveRewardForRoomUnlock(roomID, GetRoomCenter(roomID));
    _routineManager->UpdateNavNodesAccessibility([this](Vec2 pos) { return IsPositionAccessible(pos); });
}

void SceneRoomManager::RefreshRoomsAndBounds() {
    _roomColliderMono->RefreshRoomCollider(_mapBucket);
    _worldBounds->ExpandToContainBounds(_roomColliderMono->OpenBounds());
    _routineManager->UpdateNavNodesAccessibility([this](Vec2 pos) { return IsPositionAccessible(pos); });
}

bool SceneRoomManager::IsRoomUnlocked(int roomID) const {
    return _mapBucket && _mapBucket->IsRoomUnlocked(roomID);
}

const OrderedSet<int>& SceneRoomManager::UnlockedRoomSet() const {
    return _mapBucket ? _mapBucket->unlockedRoomSet : NO_ROOMS;
}

int SceneRoomManager::GetClosestRoomID(Vec2 pos) const {
    // May name a closed room, as the grid search takes no account of which rooms are open.
    return _roomGridsMono->GetClosestRoomID(pos);
}

Vec2 SceneRoomManager::GetClosestPosInOpenRoom(Vec2 pos) const {
    // The fish ask about many points a frame, most of them well inside a room: there the grid answers, and
    // only near the rock are the outlines searched.
    if (_roomGridsMono && _roomGridsMono->IsWellInside(pos, UnlockedRoomSet()))
        return pos;
    // Also reached while there is no grid.
    return _roomColliderMono->GetClosestPosInOpenRoom(pos);
}

Vec2 SceneRoomManager::GetRandomPosInOpenRoom() const {
    // Draws the room first and then a cell in it, so a room's size does not weigh in the choice of
    // room. An open room without a cell in the grid throws.
    return _roomGridsMono->GetRandomPosInRoom(RandomItem(UnlockedRoomSet()));
}

bool SceneRoomManager::IsPositionAccessible(Vec2 pos) const {
    // Decided by the cell the point falls in, not by the outlines; rock and points off the grid
    // are not accessible.
    return _roomGridsMono->IsPositionAccessable(pos, UnlockedRoomSet());
}

Vec2 SceneRoomManager::GetRoomCenter(int roomID) const {
    return _roomColliderMono->GetRoomColliderCenter(roomID);
}

} // namespace game
