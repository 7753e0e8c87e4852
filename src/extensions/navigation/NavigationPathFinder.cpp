/*
 * Runs an A* search backwards, from the destination to the start, so that following the parents
 * afterwards gives the path in walking order. `FindPath` moves the best node from the open set to
 * the closed set, and `Expand` prices its neighbours and passes them to `Open`. Both sets are
 * members that each search clears, so one finder cannot run two searches at once.
 */
#include "extensions/navigation/NavigationPathFinder.h"

#include "extensions/Prelude.h"

namespace extensions {

std::optional<NavigationPathFinder::Nodes> NavigationPathFinder::FindPath(GridPosition start,
                                                                          GridPosition dest) {
    // A blocked start is accepted, and `Expand` makes the same exception; a blocked destination
    // fails at once.
    if (!isValidCoord(dest) || !isValidCoord(start) || isBlocked(dest))
        return std::nullopt;

    _openSet.clear();
    _closedSet.clear();
    // The destination has no parent, which is what ends the loop in `TraceBack`.
    Open({.position = dest}, start);
    while (!_openSet.empty()) {
        const auto best = FindBestInList(_openSet);
        // The start counts as reached only once it is the best open node, since a cheaper way to
        // it may turn up while it waits.
        if (best->IsCoord(start))
            return TraceBack(*best);
        if (std::ssize(_closedSet) == MAX_STEPS) {
            Log::Warning("Gave up on a path from {} to {} after {} steps", start.ToString(), dest.ToString(),
                         MAX_STEPS);
            break;
        }
        // The node is copied before the erase invalidates `best`. `Expand` may then hold a
        // reference into the closed set because it only changes the open one.
        _closedSet.push_back(*best);
        _openSet.erase(best);
        Expand(_closedSet.back(), start);
    }
    return std::nullopt;
}

std::vector<GridPosition> NavigationPathFinder::GetArea(GridPosition centre, int minRadius,
                                                        int maxRadius) const {
    std::vector<GridPosition> cells;
    // Radii are in cost units, so 25 reaches 2 cells. No step costs less than a straight one, so
    // nothing farther out could qualify.
    const int reach = maxRadius / NavigationNode::STRAIGHT_COST;
    for (int dX = -reach; dX <= reach; ++dX) {
        for (int dY = -reach; dY <= reach; ++dY) {
            const int distance = Distance(dX, dY);
            const GridPosition cell = centre.AddDelta(dX, dY);
            if (minRadius <= distance && distance <= maxRadius && isValidCoord(cell))
                cells.push_back(cell);
        }
    }
    return cells;
}

NavigationPathFinder::Nodes::const_iterator NavigationPathFinder::FindInList(const Nodes& nodes,
                                                                             GridPosition cell) {
    return std::ranges::find(nodes, cell, &NavigationNode::position);
}

NavigationPathFinder::Nodes::const_iterator NavigationPathFinder::FindBestInList(const Nodes& nodes) {
    // Equal scores go to the earliest entry in the list.
    return std::ranges::min_element(nodes, {}, &NavigationNode::Score);
}

// For an offset of (3, 1) the cost is 40 without diagonals, 34 with heavy ones and 30 with light
// ones.
int NavigationPathFinder::Distance(int dX, int dY) const {
    const int a = std::abs(dX);
    const int b = std::abs(dY);
    if (!allowDiagonals)
        return NavigationNode::STRAIGHT_COST * (a + b);
    const int diagonalCost = heavyDiagonals ? NavigationNode::DIAGONAL_COST : NavigationNode::STRAIGHT_COST;
    return diagonalCost * std::min(a, b) + NavigationNode::STRAIGHT_COST * std::abs(a - b);
}

std::optional<int> NavigationPathFinder::StepCost(GridPosition from, GridPosition to) const {
    const Vec2Int delta = from.GetDeltaXY(to);
    if (delta.x != 0 && delta.y != 0 && !allowDiagonals)
        return std::nullopt;
    const int distance = Distance(delta.x, delta.y);
    const int extra = customHeuristicCost ? customHeuristicCost(from, to) : 0;
    // Subtracting here, rather than adding first, avoids an overflow when the extra cost is huge.
    if (extra >= IMPASSABLE_COST - distance)
        return std::nullopt;
    return distance + extra;
}

void NavigationPathFinder::Expand(const NavigationNode& current, GridPosition start) {
    for (int dX = -1; dX <= 1; ++dX) {
        for (int dY = -1; dY <= 1; ++dY) {
            const GridPosition cell = current.position.AddDelta(dX, dY);
            if (!isValidCoord(cell) || (cell != start && isBlocked(cell)))
                continue;
            // The step is priced from the neighbour to the current cell, the direction in which it
            // will be walked.
            const std::optional<int> step = StepCost(cell, current.position);
            // Closed cells are not reopened. This also drops the current cell itself, which the
            // loops include.
            if (step && FindInList(_closedSet, cell) == _closedSet.end())
                Open({.position = cell, .cost = current.cost + *step, .parent = current.position}, start);
        }
    }
}

void NavigationPathFinder::Open(NavigationNode node, GridPosition start) {
    // Keeps one open node per cell: a cheaper route replaces the old node, and an equal one
    // changes nothing.
    if (const auto known = FindInList(_openSet, node.position); known != _openSet.end()) {
        if (known->cost <= node.cost)
            return;
        _openSet.erase(known);
    }
    node.CalcHeuristic(start, method);
    _openSet.push_back(node);
}

NavigationPathFinder::Nodes NavigationPathFinder::TraceBack(const NavigationNode& arrival) const {
    Nodes path{arrival};
    // Only expanded nodes become parents, so each one is found in the closed set; the arrival
    // itself is still open and is passed in.
    while (path.back().parent)
        path.push_back(*FindInList(_closedSet, *path.back().parent));
    return path;
}

} // namespace extensions
