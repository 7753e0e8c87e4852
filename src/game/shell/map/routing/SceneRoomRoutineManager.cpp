/*
 * Turns a layer of placed nodes into a search graph and answers questions about ways with lists of
 * points. A new graph has no accessible node, so UpdateNavNodesAccessibility has to run after each
 * registration before GetRoutine can lead through it.
 */
#include "game/shell/map/routing/SceneRoomRoutineManager.h"

#include "game/shell/map/routing/RoomNavLayer.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

namespace game {

void SceneRoomRoutineManager::OnCreated() {
    _globalEntitySpawner->RegisterSceneRoomRoutineManager(this);
}

void SceneRoomRoutineManager::RegisterNodeMapLayer(const RoomNavLayer& nodeMapLayer) {
    OrderedMap<int, AStarNode> nodes;
    for (const Ref<RoomNavNode>& navNode : nodeMapLayer.NavNodes) {
        AStarNode node(navNode->ID, navNode->GetNode().Position());
        for (const Ref<RoomNavNode>& neighbour : navNode->NeighborNodeList)
            node.Neighbors.push_back(
                {neighbour->ID, glm::distance(node.Position, Vec2(neighbour->GetNode().Position()))});
        // If two nodes share an id, the later one replaces the earlier.
        nodes[node.ID] = std::move(node);
    }
    _aStar.emplace(std::move(nodes));
}

void SceneRoomRoutineManager::UpdateNavNodesAccessibility(
    const std::function<bool(Vec2)>& checkNodeAccessFunc) {
    // A call made before a graph exists is not remembered.
    if (_aStar)
        _aStar->UpdateNodeAccessibility(checkNodeAccessFunc);
}

std::vector<Vec2> SceneRoomRoutineManager::GetRoutine(Vec2 startPos, Vec2 targetPos) {
    std::vector<Vec2> points{startPos};
    if (_aStar) {
        const std::vector<AStarNode> nodes = _aStar->FindRoutine(startPos, targetPos);
        // The end nodes are left out because the exact start and target stand in for them: nodes
        // A, B, C, D give start, B, C, target. Writing `i + 1 < size` avoids `size - 1`, which
        // would wrap round on an empty path.
        for (size_t i = 1; i + 1 < nodes.size(); ++i)
            points.push_back(nodes[i].Position);
    }
    points.push_back(targetPos);
    return points;
}

float SceneRoomRoutineManager::RoutineDist(const std::vector<Vec2>& routine) {
    float distance = 0;
    for (size_t i = 1; i < routine.size(); ++i)
        distance += glm::distance(routine[i - 1], routine[i]);
    return distance;
}

} // namespace game
