#pragma once

#include "game/shell/map/routing/AStar.h"

namespace game {

class GlobalEntitySpawner;
class RoomNavLayer;

/// Finds ways between places of the pond that pass through the openings between rooms, over the
/// routing nodes of the open rooms.
class SceneRoomRoutineManager final : public Object {
public:
    /// Replaces any graph built before.
    void RegisterNodeMapLayer(const RoomNavLayer& nodeMapLayer);
    void UpdateNavNodesAccessibility(const std::function<bool(Vec2)>& checkNodeAccessFunc);
    /// From exactly the start to exactly the target, through the nodes between the two nearest them.
    /// Without a graph, or a way, that is the straight line.
    std::vector<Vec2> GetRoutine(Vec2 startPos, Vec2 targetPos);
    static float RoutineDist(const std::vector<Vec2>& routine);
    void CleanUp() { _aStar.reset(); }

    const std::optional<AStar>& Graph() const { return _aStar; }

private:
    void Inject(Injector& inject) override { inject(_globalEntitySpawner); }
    void OnCreated() override;

    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    std::optional<AStar> _aStar;
};

} // namespace game
