#pragma once

#include "game/shell/map/markers/SceneMarker.h"

namespace game {

class EggSlotEntityPool;
class FoodPotEntity;
class FoodPotEntityPool;
class FoodPotEventEntity;
class GachaEntityPool;
class GlobalEntitySpawner;
class SetUnlockerEntityPool;
class PeloraGameData;
class SceneRoomManager;
class SingletonEntityPool;

/// Keeps the map's markers by kind, builds the food pots they call for, and prepares and starts the
/// things that stand in the map itself.
class SceneMarkerManager final : public Object {
public:
    using MarkerList = std::vector<MarkerInfoPtr>;

    void Register(const SceneMarker& marker);
    /// Builds a food pot at every food-pot marker.
    void ManualStart();
    void BuildFoodPot(const SceneFoodPotMarkerInfo& markerInfo);
    /// Puts the entity where the marker was, under the marker's parent, and tells it its room.
    void AlignMarkerInfo(Component& entity, const SceneMarkerInfo& markerInfo) const;
    Task<> BuildPreplacedEntities(CancellationToken token);
    Task<> StartUpPreplacedEntities(CancellationToken token);
    void CleanUp();

    /// Null when no marker of that kind was registered.
    const MarkerList* GetMarkerOfType(SceneMarkerTypes markerType) const;
    /// The first of that kind with that name, or null.
    MarkerInfoPtr GetNamedMarkerOfType(SceneMarkerTypes markerType, const std::string& markerID) const;
    bool GetMarkerPos(SceneMarkerTypes markerType, const std::string& markerID, Vec2& markerPos) const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    std::map<SceneMarkerTypes, MarkerList> _sceneMarkerInfoDict;
    Ref<SceneRoomManager> _roomManager;
    Ref<Factory<FoodPotEntity>> _foodSpotEntityFactory;
    Ref<Factory<FoodPotEventEntity>> _foodSpotEventEntityFactory;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FoodPotEntityPool> _foodSpotEntityPool;
    Ref<GachaEntityPool> _gachaEntityPool;
    Ref<SetUnlockerEntityPool> _setUnlockerEntityPool;
    Ref<SingletonEntityPool> _singletonEntityPool;
    Ref<PeloraGameData> _gameData;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
};

} // namespace game
