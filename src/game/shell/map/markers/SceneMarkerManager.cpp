/*
 * Files the records of the map's markers by type, builds food pots from them, and takes the
 * chests, egg slots and other things already standing in the map through building, start and
 * clean-up. Markers must be registered before ManualStart, which builds pots only for the records
 * present by then. BuildPreplacedEntities comes before StartUpPreplacedEntities, so that chests
 * and egg slots are built before they start. Most pools and factories are optional, and a step
 * whose pool is absent is passed over.
 */
#include "game/shell/map/markers/SceneMarkerManager.h"

#include "game/data/save/PeloraGameData.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEventEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace game {
namespace {

constexpr std::string_view EVENT_IN = "EVENT_IN";
constexpr std::string_view EVENT_OUT = "EVENT_OUT";

} // namespace

void SceneMarkerManager::Inject(Injector& inject) {
    inject(_roomManager, _singletonEntityPool, _gameData, _globalEntitySpawner);
    // A map built without a game around it, as for a check of its rooms, holds none of the world's things.
    inject.Optional(_foodSpotEntityFactory);
    inject.Optional(_foodSpotEventEntityFactory);
    inject.Optional(_eggSlotEntityPool);
    inject.Optional(_foodSpotEntityPool);
    inject.Optional(_gachaEntityPool);
    inject.Optional(_setUnlockerEntityPool);
}

void SceneMarkerManager::OnCreated() {
    // The spawner is given this manager as soon as it is created, before any of the steps above
    // have to run.
    _globalEntitySpawner->RegisterSceneMarkerManager(this);
}

void SceneMarkerManager::Register(const SceneMarker& marker) {
    // The first marker of a type creates its list. GetMarkerInfo is virtual, so a food pot or
    // unlocker marker files its fuller record here.
    _sceneMarkerInfoDict[marker.MarkerType].push_back(marker.GetMarkerInfo());
}

void SceneMarkerManager::ManualStart() {
    // The walk is over a copy of the list, so a marker registered while a pot is being built
    // cannot invalidate it. The records themselves are shared, not copied.
    if (const MarkerList* pots = GetMarkerOfType(SceneMarkerTypes::FoodPot))
        for (const MarkerInfoPtr& pot : MarkerList(*pots))
            BuildFoodPot(dynamic_cast<const SceneFoodPotMarkerInfo&>(*pot));
}

void SceneMarkerManager::BuildFoodPot(const SceneFoodPotMarkerInfo& markerInfo) {
    if (markerInfo.FoodSpotID.empty()) {
        Log::Error("FoodSpotID is empty");
        return;
    }
    if (!_foodSpotEntityPool || !_foodSpotEntityFactory || !_foodSpotEventEntityFactory)
        return;
    // The two event pots come from a factory of their own; any other ID goes to the ordinary one.
    // Both kinds end up in the same pool.
    const bool isEventPot = markerInfo.FoodSpotID == EVENT_IN || markerInfo.FoodSpotID == EVENT_OUT;
    const Ref<FoodPotEntity> pot = isEventPot ? _foodSpotEventEntityFactory->Create(markerInfo.FoodSpotID)
                                              : _foodSpotEntityFactory->Create(markerInfo.FoodSpotID);
    AlignMarkerInfo(*pot, markerInfo);
    // The pool's key is the marker's guid, not the food spot ID the pot was created with.
    _foodSpotEntityPool->RegisterEntity(markerInfo.Guid, pot);
}

void SceneMarkerManager::AlignMarkerInfo(Component& entity, const SceneMarkerInfo& markerInfo) const {
    Node& node = entity.GetNode();
    // The parent is set first because the local scale is relative to it: keeping the world
    // placement may alter the local scale, so the marker's own value has to be written afterwards.
    node.SetParent(markerInfo.ParentTransform, Keep::World);
    node.SetPosition(markerInfo.Position);
    node.SetRotation(markerInfo.Rotation);
    node.SetLocalScale(markerInfo.LocalScale);
    // The room is worked out from the marker's position, and only for entities that take a room;
    // others are just placed.
    if (auto* placement = dynamic_cast<IRoomPlacement*>(&entity))
        placement->SetRoomID(_roomManager->RoomGrids()->GetClosestRoomID(markerInfo.Position));
}

Task<> SceneMarkerManager::BuildPreplacedEntities(CancellationToken token) {
    std::vector<Task<>> building;
    if (_setUnlockerEntityPool) {
        for (const auto& [guid, unlocker] : _setUnlockerEntityPool->EntityDict()) {
            // Each chest has a record in the save before its building begins. One that is already
            // there is left alone, so saved progress is not overwritten.
            if (!_gameData->entityData.setUnlockerDict.contains(guid))
                _gameData->entityData.setUnlockerDict[guid] = std::make_shared<EntityBucketSetUnlockerData>();
            building.push_back(unlocker->BuildEntity(token));
        }
    }
    co_await WhenAll(std::move(building));
    // The wait may end normally although the token was cancelled meanwhile, so it is checked again
    // before the egg slots are built.
    if (token.IsCancelled())
        throw Cancelled();
    if (_eggSlotEntityPool)
        for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
            slot->BuildEntity();
}

Task<> SceneMarkerManager::StartUpPreplacedEntities(CancellationToken) {
    // A chest whose set was claimed leaves its pool as it starts, so the walk is over a copy.
    if (_setUnlockerEntityPool)
        for (const Ref<SetUnlockerEntity>& unlocker : _setUnlockerEntityPool->Entities())
            unlocker->StartUp();
    if (_eggSlotEntityPool)
        for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
            slot->StartUp();
    if (_gachaEntityPool)
        for (const Ref<GachaEntity>& crab : _gachaEntityPool->Entities())
            crab->Startup();
    // The pool itself is required, but its event notice may be null.
    if (_singletonEntityPool->eventNoticeEntity)
        _singletonEntityPool->eventNoticeEntity->Startup();
    return {};
}

void SceneMarkerManager::CleanUp() {
    if (_gachaEntityPool)
        for (const Ref<GachaEntity>& crab : _gachaEntityPool->Entities())
            crab->Cleanup();
    if (_singletonEntityPool->eventNoticeEntity)
        _singletonEntityPool->eventNoticeEntity->Cleanup();
}

const SceneMarkerManager::MarkerList* SceneMarkerManager::GetMarkerOfType(SceneMarkerTypes markerType) const {
    // A lookup with find adds no empty list for an unknown type. The pointer returned is into this
    // manager's own map: adding other types leaves it valid, but registering another marker of the
    // same type may move the list's elements.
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
    // The output is written even when nothing is found, as a zero vector, so a caller must go by
    // the returned flag and not by the position.
    markerPos = marker ? marker->Position : Vec2{};
    return marker != nullptr;
}

} // namespace game
