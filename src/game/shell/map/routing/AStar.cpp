/*
 * Finds the shortest way over a graph of nodes joined by one-way edges, stepping only onto nodes
 * marked accessible. A search by position picks the nearest accessible node for each end, resets
 * the scratch costs and then runs A* between the two ids. Costs and parent links are kept in the
 * graph's own nodes, so each search overwrites the one before, and the path handed back is made of
 * copies.
 */
#include "game/shell/map/routing/AStar.h"

namespace game {

void AStarNode::Reset() {
    Parent = nullptr;
    G = std::numeric_limits<float>::max();
    H = std::numeric_limits<float>::max();
}

void AStar::UpdateNodeAccessibility(const std::function<bool(Vec2)>& checkNodeAccessFunc) {
    for (const auto& [id, node] : _nodes)
        if (!_accessibleNodes.contains(id) && checkNodeAccessFunc(node.Position))
            _accessibleNodes.insert(id);
}

int AStar::GetClosestNodeID(Vec2 pos) const {
    int closest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [id, node] : _nodes) {
        if (!_accessibleNodes.contains(id))
            continue;
        // The strict comparison keeps the first node met when two are equally near.
        if (const float distance = glm::distance(node.Position, pos); distance < best) {
            best = distance;
            closest = id;
        }
    }
    return closest;
}

std::vector<AStarNode> AStar::FindRoutine(Vec2 startPos, Vec2 targetPos) {
    const int startNodeId = GetClosestNodeID(startPos);
    const int targetNodeId = GetClosestNodeID(targetPos);
    // With no accessible node both ids are 0: this throws if the graph has no node 0, otherwise
    // the ids are equal and the result is empty.
    if (!_nodes.contains(startNodeId) || !_nodes.contains(targetNodeId))
        throw std::invalid_argument("Start or target node ID not found in the node dictionary.");
    if (startNodeId == targetNodeId)
        return {};
    // A G left by an earlier search could be lower than the new one, and the better way would then
    // be ignored.
    for (auto& [id, node] : _nodes)
        node.Reset();
    return FindRoutine(startNodeId, targetNodeId);
}

// Expects freshly reset nodes, as the overload taking positions provides; it does not reset them
// itself.
std::vector<AStarNode> AStar::FindRoutine(int startNodeId, int targetNodeId) {
    AStarNode& start = _nodes.at(startNodeId);
    AStarNode& target = _nodes.at(targetNodeId);
    std::vector<AStarNode*> open{&start};
    std::set<int> closed;
    start.G = 0;
    start.H = Heuristic(start, target);

    while (!open.empty()) {
        auto chosen = open.begin();
        for (auto candidate = open.begin(); candidate != open.end(); ++candidate) {
            const AStarNode& node = **candidate;
            const AStarNode& best = **chosen;
            // On equal F the node nearer the target goes first: of two nodes with F 10, one with H
            // 3 beats one with H 5.
            if (node.F() < best.F() || (node.F() == best.F() && node.H < best.H))
                chosen = candidate;
        }
        // Refers to the node in the map, not to the list entry, so it stays valid after the erase.
        AStarNode& current = **chosen;
        open.erase(chosen);
        closed.insert(current.ID);
        if (&current == &target)
            return ReconstructPath(target);

        for (const AStarEdge& edge : current.Neighbors) {
            if (!_accessibleNodes.contains(edge.NeighborId) || !_nodes.contains(edge.NeighborId))
                continue;
            AStarNode& neighbour = _nodes.at(edge.NeighborId);
            // A closed node is never reopened. The result is the shortest way as long as no edge
            // is shorter than the straight line between its ends.
            if (closed.contains(neighbour.ID))
                continue;
            const float tentative = current.G + edge.Distance;
            // With G 4 here and an edge of 3, a neighbour at 9 drops to 7 and now comes from this
            // node. One already in the open list needs no move, since F is computed anew on every
            // scan.
            if (tentative < neighbour.G) {
                neighbour.G = tentative;
                neighbour.H = Heuristic(neighbour, target);
                neighbour.Parent = &current;
                if (std::ranges::find(open, &neighbour) == open.end())
                    open.push_back(&neighbour);
            }
        }
    }
    return {};
}

float AStar::Heuristic(const AStarNode& nodeA, const AStarNode& nodeB) {
    return glm::distance(nodeA.Position, nodeB.Position);
}

std::vector<AStarNode> AStar::ReconstructPath(const AStarNode& currentNode) {
    std::vector<AStarNode> path;
    for (const AStarNode* node = &currentNode; node; node = node->Parent)
        path.push_back(*node);
    std::ranges::reverse(path);
    return path;
}

} // namespace game
