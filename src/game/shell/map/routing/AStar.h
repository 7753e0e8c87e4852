#pragma once

#include "game/Prelude.h"

namespace game {

struct AStarEdge {
    int NeighborId = 0;
    float Distance = 0;
};

/// A place on the way between rooms, with the scratch state of the last search.
struct AStarNode {
    explicit AStarNode(int id = 0, Vec2 position = {}) : ID(id), Position(position) {}

    float F() const { return G + H; }
    void Reset();

    int ID;
    Vec2 Position;
    /// Exactly the node's own list of neighbours: a way back exists only if the neighbour lists it too.
    std::vector<AStarEdge> Neighbors;
    float G = std::numeric_limits<float>::max();
    float H = std::numeric_limits<float>::max();
    AStarNode* Parent = nullptr;
};

/// The shortest way between two places of the pond, through the nodes that lie in open rooms.
class AStar {
public:
    explicit AStar(OrderedMap<int, AStarNode> nodes) : _nodes(std::move(nodes)) {}

    /// Adds the nodes that pass the test; none is ever taken away again.
    void UpdateNodeAccessibility(const std::function<bool(Vec2)>& checkNodeAccessFunc);
    /// 0 when no node is open.
    int GetClosestNodeID(Vec2 pos) const;
    /// From the node nearest the start to the one nearest the target, both included; empty when they
    /// are the same or no way exists.
    std::vector<AStarNode> FindRoutine(Vec2 startPos, Vec2 targetPos);
    std::vector<AStarNode> FindRoutine(int startNodeId, int targetNodeId);
    static float Heuristic(const AStarNode& nodeA, const AStarNode& nodeB);
    static std::vector<AStarNode> ReconstructPath(const AStarNode& currentNode);

    const OrderedMap<int, AStarNode>& Nodes() const { return _nodes; }
    bool IsAccessible(int id) const { return _accessibleNodes.contains(id); }

private:
    OrderedMap<int, AStarNode> _nodes;
    std::set<int> _accessibleNodes;
};

} // namespace game
