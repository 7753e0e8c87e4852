#include "engine/math/RectGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

/// A rectangle over more cells than this is looked at by every search rather than laid on them all.
constexpr int WIDE_CELLS = 64;
/// The most cells along a side of the grid.
constexpr int MOST_ACROSS = 256;

bool IsFinite(const Rect& rect) {
    return std::isfinite(rect.min.x) && std::isfinite(rect.min.y) && std::isfinite(rect.max.x) &&
           std::isfinite(rect.max.y);
}

} // namespace

void RectGrid::Reset(const Rect& area, float cell) {
    _origin = area.min;
    _cell = std::isfinite(cell) && cell > 0 ? cell : 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float span = area.max[axis] - area.min[axis];
        const float cells = std::isfinite(span) && span > 0 ? std::ceil(span / _cell) : 1;
        _across[axis] = static_cast<int>(std::clamp(cells, 1.0f, static_cast<float>(MOST_ACROSS)));
    }
    // A grid laid again each frame empties only the cells that it used, and they keep their room.
    const size_t count = static_cast<size_t>(_across[0]) * _across[1];
    for (const uint32_t used : _used)
        if (used < _cells.size())
            _cells[used].clear();
    _cells.resize(count);
    _isUsed.assign(count, false);
    _used.clear();
    _wide.clear();
    _places.clear();
}

void RectGrid::Add(const Rect& rect) {
    const Place place = PlaceOf(rect);
    _places.push_back(place);
    Lay(static_cast<uint32_t>(_places.size() - 1), place);
}

void RectGrid::Move(size_t index, const Rect& rect) {
    Place& now = _places.at(index);
    if (now.gone)
        return;
    const Place place = PlaceOf(rect);
    if (place.wide == now.wide && std::ranges::equal(place.low, now.low) &&
        std::ranges::equal(place.high, now.high))
        return;
    Lift(static_cast<uint32_t>(index), now);
    now = place;
    Lay(static_cast<uint32_t>(index), now);
}

void RectGrid::Remove(size_t index) {
    Place& now = _places.at(index);
    if (std::exchange(now.gone, true))
        return;
    Lift(static_cast<uint32_t>(index), now);
}

void RectGrid::Near(const Rect& rect, std::vector<uint32_t>& found) const {
    found.clear();
    if (!IsFinite(rect)) {
        for (uint32_t index = 0; index < _places.size(); ++index)
            if (!_places[index].gone)
                found.push_back(index);
        return;
    }
    // A bit for each index found, read back in order and cleared as it is read: no sort, and each once.
    _seen.resize((_places.size() + 63) / 64);
    size_t lowest = _seen.size();
    size_t highest = 0;
    const auto take = [&](uint32_t index) {
        _seen[index / 64] |= uint64_t{1} << (index % 64);
        lowest = std::min<size_t>(lowest, index / 64);
        highest = std::max<size_t>(highest, index / 64);
    };
    const Place place = PlaceOf(rect);
    for (int y = place.low[1]; y <= place.high[1]; ++y)
        for (int x = place.low[0]; x <= place.high[0]; ++x)
            for (const uint32_t index : _cells[static_cast<size_t>(y) * _across[0] + x])
                take(index);
    for (const uint32_t index : _wide)
        take(index);
    for (size_t word = lowest; word <= highest && word < _seen.size(); ++word)
        for (uint64_t bits = std::exchange(_seen[word], 0); bits; bits &= bits - 1)
            found.push_back(static_cast<uint32_t>(word * 64 + std::countr_zero(bits)));
}

RectGrid::Place RectGrid::PlaceOf(const Rect& rect) const {
    Place place;
    if (!IsFinite(rect)) {
        place.wide = true;
        return place;
    }
    // Held to the grid before it is made a whole number, so that a rectangle far outside stays in range; as
    // the cells grow with the coordinates, two rectangles that overlap share a cell.
    const auto cellAlong = [&](float value, int axis) {
        const float at = std::floor((value - _origin[axis]) / _cell);
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(_across[axis] - 1)));
    };
    for (int axis = 0; axis < 2; ++axis) {
        place.low[axis] = cellAlong(rect.min[axis], axis);
        place.high[axis] = std::max(place.low[axis], cellAlong(rect.max[axis], axis));
    }
    place.wide = (place.high[0] - place.low[0] + 1) * (place.high[1] - place.low[1] + 1) > WIDE_CELLS;
    return place;
}

void RectGrid::Lay(uint32_t index, const Place& place) {
    if (place.wide) {
        _wide.push_back(index);
        return;
    }
    for (int y = place.low[1]; y <= place.high[1]; ++y)
        for (int x = place.low[0]; x <= place.high[0]; ++x) {
            const size_t cell = static_cast<size_t>(y) * _across[0] + x;
            if (!_isUsed[cell]) {
                _isUsed[cell] = true;
                _used.push_back(static_cast<uint32_t>(cell));
            }
            _cells[cell].push_back(index);
        }
}

void RectGrid::Lift(uint32_t index, const Place& place) {
    const auto take = [index](std::vector<uint32_t>& from) {
        if (const auto found = std::ranges::find(from, index); found != from.end()) {
            *found = from.back();
            from.pop_back();
        }
    };
    if (place.wide) {
        take(_wide);
        return;
    }
    for (int y = place.low[1]; y <= place.high[1]; ++y)
        for (int x = place.low[0]; x <= place.high[0]; ++x)
            take(Cell(x, y));
}

} // namespace engine
