#pragma once

#include "extensions/navigation/GridPosition.h"

#include <functional>
#include <optional>
#include <vector>

namespace extensions {

/// A* over a grid that the caller describes. The search runs from the destination back to the start,
/// so that following the parents gives the path in walking order.
class NavigationPathFinder {
public:
    using Nodes = std::vector<NavigationNode>;

    /// The most cells that one search expands.
    static constexpr int MAX_STEPS = 5000;
    /// A step that costs this much cannot be taken.
    static constexpr int IMPASSABLE_COST = 500;

    /// Diagonal steps are taken whatever the two cells beside them hold.
    bool allowDiagonals = false;
    /// A diagonal step costs 14 in place of 10.
    bool heavyDiagonals = false;
    /// Kept for the caller; the search does not read it.
    bool allowCrossCorners = false;
    HeuristicMethod method = HeuristicMethod::Manhattan;
    std::function<bool(GridPosition)> isBlocked;
    std::function<bool(GridPosition)> isValidCoord;
    /// Optional: what is added to the cost of walking from one cell to its neighbour.
    std::function<int(GridPosition from, GridPosition to)> customHeuristicCost;

    /// The cells from the start to the destination, both included. The start may be blocked.
    std::optional<Nodes> FindPath(GridPosition start, GridPosition dest);
    /// The valid cells, blocked or not, whose distance from the centre lies between two costs.
    std::vector<GridPosition> GetArea(GridPosition centre, int minRadius, int maxRadius) const;

    /// These two give the end of the list when there is no such node.
    static Nodes::const_iterator FindInList(const Nodes& nodes, GridPosition cell);
    static Nodes::const_iterator FindBestInList(const Nodes& nodes);

    /// What the last search left behind.
    const Nodes& OpenSet() const { return _openSet; }
    const Nodes& ClosedSet() const { return _closedSet; }

private:
    int Distance(int dX, int dY) const;
    std::optional<int> StepCost(GridPosition from, GridPosition to) const;
    void Expand(const NavigationNode& current, GridPosition start);
    void Open(NavigationNode node, GridPosition start);
    Nodes TraceBack(const NavigationNode& arrival) const;

    Nodes _openSet;
    Nodes _closedSet;
};

} // namespace extensions
