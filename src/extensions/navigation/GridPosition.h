#pragma once

#include "engine/math/Geometry.h"

#include <functional>
#include <numbers>
#include <string>

namespace extensions {

/// A cell of a square grid.
struct GridPosition {
    static constexpr float SQRT2 = std::numbers::sqrt2_v<float>;

    int x = 0;
    int y = 0;

    static constexpr GridPosition Zero() { return {}; }

    void SetPosition(int newX, int newY) { *this = {newX, newY}; }
    GridPosition AddDelta(int dX, int dY) const { return {x + dX, y + dY}; }
    engine::Vec2Int GetDeltaXY(GridPosition target) const { return {target.x - x, target.y - y}; }
    /// The distance in steps when diagonal steps are allowed.
    float GetDeltaDist(GridPosition dest) const;
    std::string ToString() const;

    bool operator==(const GridPosition&) const = default;
};

enum class HeuristicMethod { Manhattan, Diagonal, NotImplemented };

/// A cell that a search has reached. Costs are in tenths of a straight step.
struct NavigationNode {
    static constexpr int STRAIGHT_COST = 10;
    static constexpr int DIAGONAL_COST = 14;

    GridPosition position;
    /// From this cell to the destination.
    int cost = 0;
    /// The estimate from this cell to the start.
    int heuristic = 0;
    /// The neighbour one step nearer the destination.
    std::optional<GridPosition> parent;

    int Score() const { return heuristic + cost; }
    engine::Vec2 WorldPosition() const { return {position.x, position.y}; }
    bool IsCoord(GridPosition cell) const { return position == cell; }
    void CalcHeuristic(GridPosition dest, HeuristicMethod method);
    std::string ToString() const;
};

} // namespace extensions

template <>
struct std::hash<extensions::GridPosition> {
    size_t operator()(extensions::GridPosition cell) const { return static_cast<size_t>(cell.x ^ cell.y); }
};
