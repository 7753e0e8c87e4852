#include "game/shell/map/markers/SceneMarkerManager.h"

#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

constexpr std::string_view EVENT_IN = "EVENT_IN";
constexpr std::string_view EVENT_OUT = "EVENT_OUT";

} // namespace

void SceneMarkerManager::Inject(Injector& inject) {
    inject(_roomManager, _singletonEntityPool, _gameData, _globalEntitySpawner);
    // TODO(world): the factories of FoodPotEntity and FoodPotEventEntity, and the pools of egg slots, food
    // pots, gacha crabs and set unlockers
}

void SceneMarkerManager::OnCreated() {
    _globalEntitySpawner->RegisterSceneMarkerManager(this);
}

void SceneMarkerManager::Register(const SceneMarker& marker) {
    _sceneMarkerInfoDict[marker.MarkerType].push_back(marker.GetMarkerInfo());
}

void SceneMarkerManager::ManualStart() {
    if (const MarkerList* pots = GetMarkerOfType(SceneMarkerTypes::FoodPot))
        for (const MarkerInfoPtr& pot : MarkerList(*pots))
            BuildFoodPot(dynamic_cast<const SceneFoodPotMarkerInfo&>(*pot));
}

void SceneMarkerManager::BuildFoodPot(const SceneFoodPotMarkerInfo& markerInfo) {
    if (markerInfo.FoodSpotID.empty()) {
        Log::Error("FoodSpotID is empty");
        return;
    }
    const bool isEventPot = markerInfo.FoodSpotID == EVENT_IN || markerInfo.FoodSpotID == EVENT_OUT;
    // TODO(world): create the pot through the event or the normal food pot factory with FoodSpotID,
    // AlignMarkerInfo it, and register it in FoodPotEntityPool under markerInfo.Guid
    (void)isEventPot;
}

void SceneMarkerManager::AlignMarkerInfo(Component& entity, const SceneMarkerInfo& markerInfo) const {
    Node& node = entity.GetNode();
    node.SetParent(markerInfo.ParentTransform, Keep::World);
    node.SetPosition(markerInfo.Position);
    node.SetRotation(markerInfo.Rotation);
    node.SetLocalScale(markerInfo.LocalScale);
    if (auto* placement = dynamic_cast<IRoomPlacement*>(&entity))
        placement->SetRoomID(_roomManager->RoomGrids()->GetClosestRoomID(markerInfo.Position));
}

Task<> SceneMarkerManager::BuildPreplacedEntities(CancellationToken token) {
    // TODO(world): give each set unlocker of SetUnlockerEntityPool its record in setUnlockerDict (usedKeyNum
    // 0, not claimed) unless it has one, and await all their BuildEntity(token)
    if (token.IsCancelled())
        throw Cancelled();
    // TODO(world): BuildEntity() each egg slot of EggSlotEntityPool
    co_return;
}

Task<> SceneMarkerManager::StartUpPreplacedEntities(CancellationToken) {
    // TODO(world): StartUp every set unlocker (over a copy) and egg slot, Startup every gacha crab, then the
    // event notice of SingletonEntityPool
    return {};
}

void SceneMarkerManager::CleanUp() {
    // TODO(world): Cleanup every gacha crab, then the event notice of SingletonEntityPool
}

const SceneMarkerManager::MarkerList* SceneMarkerManager::GetMarkerOfType(SceneMarkerTypes markerType) const {
    const auto found = _sceneMarkerInfoDict.find(markerType);
    return found == _sceneMarkerInfoDict.end() ? nullptr : &found->second;
}

MarkerInfoPtr SceneMarkerManager::GetNamedMarkerOfType(SceneMarkerTypes markerType,
                                                       const std::string& markerID) const {
    if (const MarkerList* markers = GetMarkerOfType(markerType))
        for (const MarkerInfoPtr& marker : *markers)
            if (marker->Guid == markerID)
                return marker;
    return nullptr;
}

bool SceneMarkerManager::GetMarkerPos(SceneMarkerTypes markerType, const std::string& markerID,
                                      Vec2& markerPos) const {
    const MarkerInfoPtr marker = GetNamedMarkerOfType(markerType, markerID);
    markerPos = marker ? marker->Position : Vec2{};
    return marker != nullptr;
}

} // namespace game
