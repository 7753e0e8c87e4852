#pragma once

#include "engine/math/Geometry.h"

#include <vector>

namespace engine {

/// Rectangles laid on a grid of square cells, so that those that may overlap a rectangle are found among the
/// cells that it covers rather than among all of them. Each is known by its index, in the order in which it
/// was added, and may move or go. What lies beyond the grid is held on its outer cells, and a rectangle that
/// would cover very many cells, or is not a number, on none: it is among those found by every search.
class RectGrid {
public:
    /// Empties the grid, and lays it over `area` in cells of about `cell` a side.
    void Reset(const Rect& area, float cell);
    /// Gives the new rectangle the next index.
    void Add(const Rect& rect);
    void Move(size_t index, const Rect& rect);
    /// The index stays taken, and is found by no search.
    void Remove(size_t index);
    size_t Size() const { return _places.size(); }

    /// Fills `found` with the indices, in increasing order and each once, of the rectangles that may share
    /// some of their inside with `rect`: every one that does, and perhaps others near it.
    void Near(const Rect& rect, std::vector<uint32_t>& found) const;

private:
    /// The cells that a rectangle lies on, from corner to corner, or none of them for a wide one.
    struct Place {
        int low[2] = {0, 0};
        int high[2] = {-1, -1};
        bool wide = false;
        bool gone = false;
    };

    Place PlaceOf(const Rect& rect) const;
    void Lay(uint32_t index, const Place& place);
    void Lift(uint32_t index, const Place& place);
    std::vector<uint32_t>& Cell(int x, int y) { return _cells[static_cast<size_t>(y) * _across[0] + x]; }

    Vec2 _origin{};
    float _cell = 1;
    int _across[2] = {1, 1};
    std::vector<std::vector<uint32_t>> _cells{1};
    /// The cells that have held a rectangle since the grid was laid.
    std::vector<uint32_t> _used;
    std::vector<bool> _isUsed = {false};
    std::vector<uint32_t> _wide;
    std::vector<Place> _places;
    /// A bit for each index, set while a search gathers what it finds; empty between searches.
    mutable std::vector<uint64_t> _seen;
};

} // namespace engine
