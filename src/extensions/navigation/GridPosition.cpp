/*
 * Measures grid distances by splitting an offset into diagonal and straight steps, which serve
 * both the exact length and the integer heuristic of a search node.
 */
#include "extensions/navigation/GridPosition.h"

#include <fmt/format.h>

#include <stdexcept>

namespace extensions {
namespace {

struct Steps {
    int diagonal;
    int straight;
};

// The shorter axis is covered diagonally and the rest straight: an offset of (5, 3) is 3 diagonal
// and 2 straight steps.
Steps StepsBetween(GridPosition from, GridPosition to) {
    const engine::Vec2Int delta = glm::abs(from.GetDeltaXY(to));
    return {std::min(delta.x, delta.y), std::abs(delta.x - delta.y)};
}

} // namespace

float GridPosition::GetDeltaDist(GridPosition dest) const {
    const Steps steps = StepsBetween(*this, dest);
    return SQRT2 * static_cast<float>(steps.diagonal) + static_cast<float>(steps.straight);
}

std::string GridPosition::ToString() const {
    return fmt::format("({0},{1})", x, y);
}

void NavigationNode::CalcHeuristic(GridPosition dest, HeuristicMethod method) {
    if (method != HeuristicMethod::Manhattan && method != HeuristicMethod::Diagonal)
        throw std::logic_error("Heuristic method not implemented");
    // Pricing a diagonal as two straight steps turns the same split into the Manhattan distance:
    // (5, 3) costs 80 that way and 62 with real diagonals.
    const int diagonalCost = method == HeuristicMethod::Manhattan ? 2 * STRAIGHT_COST : DIAGONAL_COST;
    const Steps steps = StepsBetween(position, dest);
    heuristic = diagonalCost * steps.diagonal + STRAIGHT_COST * steps.straight;
}

std::string NavigationNode::ToString() const {
    return fmt::format("({0},{1}) S={2}, H={3}, C={4}", position.x, position.y, Score(), heuristic, cost);
}

} // namespace extensions
