/*
 * Decides which rooms of the map are open, which can be opened next, and where the gates to them
 * stand. Init must come first, as it supplies the save's map bucket that holds the set of open
 * rooms. Opening a room through its gate updates that set, removes the gate, uncovers the room and
 * places gates at the rooms that have now come within reach. Listeners hear of it through
 * OnRoomUnlocked and a broadcast message.
 */
#include "game/shell/map/rooms/SceneExpansionManager.h"

#include "game/data/messages/MessagePost.h"
#include "game/data/save/buckets/MapBucket.h"
#include "game/shell/map/rooms/SceneExpansionMono.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace game {
namespace {

const OrderedSet<int> NO_ROOMS;

} // namespace

// Maps each room to the rooms it can be reached from, any one of which is enough: 16 comes within
// reach once 15 or 17 is open. An empty list marks a room that is open from the start, here only
// room 0.
const OrderedMap<int, std::vector<int>>& SceneExpansionManager::ROOM_UNLOCK_REQ() {
    static const OrderedMap<int, std::vector<int>> table{
        {0, {}},    {1, {4}},   {2, {1}},       {3, {0}},       {4, {3}},       {5, {2}},   {6, {5}},
        {7, {6}},   {8, {7}},   {9, {8}},       {10, {9}},      {14, {10}},     {11, {14}}, {12, {11}},
        {13, {12}}, {15, {14}}, {16, {15, 17}}, {17, {16, 18}}, {18, {14, 17}}, {19, {18}},
    };
    return table;
}

void SceneExpansionManager::Inject(Injector& inject) {
    inject.Optional(_roomLockerEntityFactory);
}

void SceneExpansionManager::Init(MapBucket& mapBucket) {
    _mapBucket = &mapBucket;
    for (const auto& [room, from] : ROOM_UNLOCK_REQ())
        if (from.empty())
            _mapBucket->UnlockRoom(room);
    // Rooms already open are uncovered from a copy of the set, so the loop does not depend on the
    // set staying unchanged during the calls.
    for (const int room :
         std::vector<int>(_mapBucket->unlockedRoomSet.begin(), _mapBucket->unlockedRoomSet.end()))
        _expansionMono->UnlockRoom(room, false).Forget();
    // A repeated Init keeps the gates that already stand.
    if (_lockerEntityDict.empty())
        ShowToUnlockRoom();
    // Every room starts with the locked tint; the ready tint comes only from
    // UpdateTintsForKeyCount.
    for (const auto& [room, from] : ROOM_UNLOCK_REQ())
        _expansionMono->SetExpansionTint(room, SceneExpansionMono::TINT_LOCKED, false);
    OnRoomInitiated.Raise();
}

bool SceneExpansionManager::IsReachable(int roomID) const {
    if (!_mapBucket || _mapBucket->IsRoomUnlocked(roomID))
        return false;
    // The room must be in the table, or at() throws. An open room never counts as reachable, so it
    // gets no new gate.
    return std::ranges::any_of(ROOM_UNLOCK_REQ().at(roomID),
                               [this](int from) { return _mapBucket->IsRoomUnlocked(from); });
}

void SceneExpansionManager::ShowToUnlockRoom() {
    if (UnlockedRoomCount() >= static_cast<int>(ROOM_UNLOCK_REQ().size()))
        return;
    for (const auto& [room, from] : ROOM_UNLOCK_REQ()) {
        if (!IsReachable(room) || _lockerEntityDict.contains(room))
            continue;
        // The gate stands where the room's reward drops, so the centre must be known.
        const Vec2 centre = _expansionMono->GetRoomColliderCenter(room);
        if (!_roomLockerEntityFactory)
            continue;
        const Ref<RoomUnlockerEntity> gate = _roomLockerEntityFactory->Create();
        // The gate's callback is tied to this manager's life and carries the room that was opened.
        gate->Init(room, WhileAlive(this, [this](int opened) { OnUnlockRoomHandle(opened); }));
        gate->GetNode().SetPosition(centre);
        _lockerEntityDict[room] = gate;
    }
}

void SceneExpansionManager::UpdateTintsForKeyCount(int keyCount) {
    for (const auto& [room, from] : ROOM_UNLOCK_REQ())
        if (IsReachable(room))
            _expansionMono->SetExpansionTint(
                room, keyCount >= 1 ? SceneExpansionMono::TINT_READY : SceneExpansionMono::TINT_LOCKED, true);
}

void SceneExpansionManager::OnUnlockRoomHandle(int roomID) {
    // The room must be marked open before ShowToUnlockRoom runs below, since the rooms behind it
    // are reachable only then. Opening room 3, for example, puts a gate at room 4.
    _mapBucket->UnlockRoom(roomID);
    OnRoomUnlocked.Raise(roomID);
    if (_lockerEntityDict.contains(roomID)) {
        // The gate may be the caller: it goes at the end of the frame.
        if (const Ref<RoomUnlockerEntity> gate = _lockerEntityDict.at(roomID)) {
            gate->Cleanup();
            gate->GetNode().Destroy();
        }
        _lockerEntityDict.erase(roomID);
    }
    _expansionMono->UnlockRoom(roomID, true).Forget();
    ShowToUnlockRoom();
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, roomID);
}

bool SceneExpansionManager::IsClearingWeed() const {
    return _expansionMono && _expansionMono->IsClearingWeed();
}

int SceneExpansionManager::SimpleGetStepsToUnlockRoomID(int roomID) {
    int steps = 0;
    // Follows only the first source of each room back to one with no sources. Room 4 goes to 3 and
    // then to 0, which gives 2; room 16 goes by way of 15 and never looks at 17.
    for (int room = roomID; !ROOM_UNLOCK_REQ().at(room).empty(); room = ROOM_UNLOCK_REQ().at(room).front())
        ++steps;
    return steps;
}

void SceneExpansionManager::DebugUnlockAllRooms() {
    // Goes by room number and not by reach, with the full handling for each room. A gate placed at
    // a later room on the way is removed when that room's turn comes.
    for (const auto& [room, from] : ROOM_UNLOCK_REQ())
        if (!_mapBucket->IsRoomUnlocked(room))
            OnUnlockRoomHandle(room);
}

int SceneExpansionManager::UnlockedRoomCount() const {
    return static_cast<int>(UnlockedRoomSet().size());
}

const OrderedSet<int>& SceneExpansionManager::UnlockedRoomSet() const {
    // Before Init this is an empty set, so the count of open rooms is zero.
    return _mapBucket ? _mapBucket->unlockedRoomSet : NO_ROOMS;
}

Task<> SceneExpansionManager::ManualStart(CancellationToken) {
    // This manager is started through Init, which needs the map bucket; a call here throws at
    // once.
    throw std::logic_error("SceneExpansionManager does not support ManualStart");
}

} // namespace game
