#include "engine/math/Collider.h"

#include <cstring>

namespace engine {
namespace {

const RegisterComponent<BoxCollider, CapsuleCollider, PolygonCollider, CompositeCollider> REGISTERED;

constexpr int STEPS_PER_HALF_CIRCLE = 12;
constexpr float ON_EDGE = 1e-5f;

using Outline = std::vector<Vec2>;

std::vector<Ref<Collider>>& Enabled() {
    static std::vector<Ref<Collider>> colliders;
    return colliders;
}

/// Counts the colliders enabled and disabled, so that a union knows when to look for its members again.
uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

/// Counts the changes of shape of the colliders on nodes that count their moves.
uint64_t& ShapeChangesCount() {
    static uint64_t changes = 0;
    return changes;
}

/// How many edges of a long outline are looked at together.
constexpr size_t EDGES_PER_RUN = 12;
/// An outline of this many corners or more is laid on cells once it has been asked about this often as it
/// stands, in cells of no less than this share of its longer side.
constexpr size_t FEWEST_CORNERS_ON_CELLS = 64;
constexpr int ASKS_BEFORE_CELLS = 16;
constexpr float MOST_CELLS_ON_OUTLINE = 256;

/// A union of fewer shapes than this is searched whole; over more, a grid of their boxes pays for itself.
constexpr size_t FEWEST_ON_A_GRID = 8;
/// The most cells of that grid along its longer side.
constexpr int MOST_CELLS = 32;
/// A union is laid on its finer grid of the members that hold each cell once it has been asked about this
/// often with its members as they stand, in cells of no less than this share of its longer side.
constexpr int ASKS_BEFORE_HOLDERS = 64;
constexpr float MOST_HOLDER_CELLS = 1024;

/// Whether `test(from, to)` holds for any edge.
template <class Test>
bool AnyEdge(const Outline& outline, Test test) {
    for (size_t i = 0; i < outline.size(); ++i)
        if (test(outline[i], outline[(i + 1) % outline.size()]))
            return true;
    return false;
}

bool Encloses(const Outline& outline, Vec2 point) {
    bool inside = false;
    AnyEdge(outline, [&](Vec2 a, Vec2 b) {
        inside ^=
            (a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
        return false;
    });
    return inside;
}

Vec2 ClosestOnEdge(const Outline& outline, Vec2 point) {
    Vec2 closest = outline.front();
    AnyEdge(outline, [&](Vec2 a, Vec2 b) {
        const Vec2 candidate = a == b ? a : Lerp(a, b, glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
        if (glm::distance(candidate, point) < glm::distance(closest, point))
            closest = candidate;
        return false;
    });
    return closest;
}

Rect BoundsOf(const Outline& outline) {
    Rect bounds{outline.front(), outline.front()};
    for (const Vec2 corner : outline)
        bounds = bounds.Including(corner);
    return bounds;
}

bool Straddles(Vec2 from, Vec2 to, Vec2 a, Vec2 b) {
    const auto side = [&](Vec2 p) {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    return (side(a) > 0) != (side(b) > 0);
}

bool Overlap(const Outline& first, const Outline& second) {
    if (!BoundsOf(first).Overlaps(BoundsOf(second)))
        return false;
    return Encloses(first, second.front()) || Encloses(second, first.front()) ||
           AnyEdge(first, [&](Vec2 a, Vec2 b) {
               return AnyEdge(second,
                              [&](Vec2 c, Vec2 d) { return Straddles(a, b, c, d) && Straddles(c, d, a, b); });
           });
}

} // namespace

void Collider::Describe(Fields<Collider>& fields) {
    fields.Optional("offset", &Collider::_offset);
}

const std::vector<Ref<Collider>>& Collider::AllEnabled() {
    return Enabled();
}

uint64_t Collider::EnabledChanges() {
    return Changes();
}

uint64_t Collider::CountedShapeChanges() {
    return ShapeChangesCount();
}

void Collider::Reshaped() {
    _isOutlineStale = true;
    // The fish's shapes change with their poses every frame; only the few whose places are kept are counted.
    if (HasNode() && GetNode().CountsMoves())
        ++ShapeChangesCount();
}

bool Collider::Contains(Vec2 worldPoint) const {
    // The outline is brought up to date once for the whole question, and the looks below take it as it is.
    WorldOutline();
    if (!_worldBounds.Expanded(Vec2(ON_EDGE)).Contains(worldPoint))
        return false;
    // A cell wholly inside or outside lies farther from every edge than the edge's own width.
    if (const Side side = SideByCells(worldPoint); side != Side::Near)
        return side == Side::Inside;
    return Encloses(worldPoint) || glm::distance(ClosestOnEdge(worldPoint), worldPoint) <= ON_EDGE;
}

Vec2 Collider::ClosestPoint(Vec2 worldPoint) const {
    WorldOutline();
    return Encloses(worldPoint) ? worldPoint : ClosestOnEdge(worldPoint);
}

Collider::Side Collider::SideByCells(Vec2 point) const {
    if (_runs.empty() || _worldOutline.size() < FEWEST_CORNERS_ON_CELLS)
        return Side::Near;
    if (_cells.empty()) {
        // An outline that moves, or is seldom asked about, is looked at edge by edge.
        if (++_asksSinceOutline < ASKS_BEFORE_CELLS)
            return Side::Near;
        LayCells();
    }
    const Vec2 cell = glm::floor((point - _worldBounds.min) / _cellSize);
    if (!(cell.x >= 0 && cell.y >= 0 && cell.x < static_cast<float>(_cellCount.x) &&
          cell.y < static_cast<float>(_cellCount.y)))
        return Side::Near;
    return _cells[static_cast<size_t>(cell.y) * _cellCount.x + static_cast<size_t>(cell.x)];
}

void Collider::LayCells() const {
    const Outline& outline = _worldOutline;
    const Vec2 size = _worldBounds.Size();
    // Cells of about half an edge, so that only a thin band along the edges is left to them.
    float perimeter = 0;
    for (size_t i = 0; i < outline.size(); ++i)
        perimeter += glm::distance(outline[i], outline[(i + 1) % outline.size()]);
    const float longer = std::max(size.x, size.y);
    const float side =
        std::max(perimeter / static_cast<float>(outline.size()) / 2, longer / MOST_CELLS_ON_OUTLINE);
    if (!std::isfinite(side) || side <= 0) {
        // A collapsed outline has one cell, which leaves every point to the edges.
        _cellCount = {1, 1};
        _cells.assign(1, Side::Near);
        return;
    }
    _cellSize = Vec2(side);
    _cellCount = glm::max(Vec2Int(glm::ceil(size / _cellSize)), Vec2Int(1));
    // Far more than the rounding of any crossing worked out at these coordinates, and than an edge's width.
    const Vec2 far = glm::max(glm::abs(_worldBounds.min), glm::abs(_worldBounds.max));
    const float margin = std::max(1e-3f, 1e-4f * std::max({far.x, far.y, longer}));
    LaySides(outline, _worldBounds.min, _cellSize, _cellCount, margin, _cells);
}

void Collider::LaySides(const Outline& outline, Vec2 origin, Vec2 cellSize, Vec2Int count, float margin,
                        std::vector<Side>& sides) {
    sides.assign(static_cast<size_t>(count.x) * count.y, Side::Outside);
    const auto cellOf = [&](Vec2 point) {
        return Vec2Int(glm::clamp(glm::floor((point - origin) / cellSize), Vec2(0), Vec2(count - 1)));
    };
    std::vector<bool> near(sides.size(), false);
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const Vec2Int low = cellOf(glm::min(a, b) - margin);
        const Vec2Int high = cellOf(glm::max(a, b) + margin);
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x)
                near[static_cast<size_t>(y) * count.x + x] = true;
    }
    // No edge comes near two neighbouring cells that are not near one, so they lie on the same side: only the
    // first of a stretch of them is looked at edge by edge.
    for (int y = 0; y < count.y; ++y)
        for (int x = 0; x < count.x; ++x) {
            const size_t at = static_cast<size_t>(y) * count.x + x;
            if (near[at]) {
                sides[at] = Side::Near;
            } else if (x > 0 && !near[at - 1]) {
                sides[at] = sides[at - 1];
            } else if (y > 0 && !near[at - count.x]) {
                sides[at] = sides[at - count.x];
            } else {
                const Vec2 centre = origin + (Vec2(x, y) + 0.5f) * cellSize;
                sides[at] = engine::Encloses(outline, centre) ? Side::Inside : Side::Outside;
            }
        }
}

bool Collider::Encloses(Vec2 point) const {
    const Outline& outline = _worldOutline;
    if (_runs.empty())
        return engine::Encloses(outline, point);
    if (const Side side = SideByCells(point); side != Side::Near)
        return side == Side::Inside;
    if (_enclosedKnown && std::memcmp(&_enclosedAsked, &point, sizeof(Vec2)) == 0)
        return _enclosedAnswer;
    // The same count of crossings as over the whole outline: a run wholly above, below or to the left of the
    // point has none.
    bool inside = false;
    for (const Run& run : _runs) {
        if (run.box.min.y > point.y || run.box.max.y <= point.y || run.box.max.x < point.x)
            continue;
        for (size_t i = run.first; i < run.last; ++i) {
            const Vec2 a = outline[i];
            const Vec2 b = outline[(i + 1) % outline.size()];
            inside ^= (a.y > point.y) != (b.y > point.y) &&
                      point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
        }
    }
    _enclosedAsked = point;
    _enclosedAnswer = inside;
    _enclosedKnown = true;
    return inside;
}

Vec2 Collider::ClosestOnEdge(Vec2 point) const {
    const Outline& outline = _worldOutline;
    if (_runs.empty())
        return engine::ClosestOnEdge(outline, point);
    // A point outside a room is asked about twice in a row, whether the room holds it and then where the
    // nearest point of it lies: the second has the answer of the first.
    if (_edgeKnown && std::memcmp(&_edgeAsked, &point, sizeof(Vec2)) == 0)
        return _edgeAnswer;
    // How far the point is from the box of each run, worked out once for the two looks below.
    _runDistances.resize(_runs.size());
    for (size_t i = 0; i < _runs.size(); ++i)
        _runDistances[i] = glm::distance(glm::clamp(point, _runs[i].box.min, _runs[i].box.max), point);
    // The run nearest by its box first, the first of them where several are as near, so that most of the
    // others are passed over.
    size_t nearestIndex = 0;
    for (size_t i = 1; i < _runs.size(); ++i)
        if (_runDistances[i] < _runDistances[nearestIndex])
            nearestIndex = i;
    const Run* nearestRun = &_runs[nearestIndex];
    Vec2 closest = outline[nearestRun->first];
    float nearest = glm::distance(closest, point);
    const auto search = [&](const Run& run) {
        for (size_t i = run.first; i < run.last; ++i) {
            const Vec2 a = outline[i];
            const Vec2 b = outline[(i + 1) % outline.size()];
            const Vec2 candidate =
                a == b ? a : Lerp(a, b, glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
            if (const float distance = glm::distance(candidate, point); distance < nearest) {
                closest = candidate;
                nearest = distance;
            }
        }
    };
    search(*nearestRun);
    for (size_t i = 0; i < _runs.size(); ++i)
        if (i != nearestIndex && _runDistances[i] < nearest)
            search(_runs[i]);
    _edgeAsked = point;
    _edgeAnswer = closest;
    _edgeKnown = true;
    return closest;
}

Rect Collider::Bounds() const {
    return WorldBounds();
}

bool Collider::Overlaps(const Collider& other) const {
    return Overlap(WorldOutline(), other.WorldOutline());
}

std::vector<Ref<Collider>> Collider::Overlapping() const {
    const Outline& outline = WorldOutline();
    std::vector<Ref<Collider>> found;
    for (const Ref<Collider>& other : Enabled())
        if (other != this && Overlap(outline, other->WorldOutline()))
            found.push_back(other);
    return found;
}

void Collider::OnEnable() {
    Enabled().emplace_back(this);
    ++Changes();
}

void Collider::OnDisable() {
    std::erase(Enabled(), Ref<Collider>(this));
    ++Changes();
}

const Outline& Collider::WorldOutline() const {
    const Affine& toWorld = GetNode().ToWorld();
    if (_isOutlineStale || !(toWorld == _outlineTransform)) {
        WriteLocalOutline(_worldOutline);
        if (_worldOutline.empty())
            _worldOutline.emplace_back(0, 0);
        for (Vec2& corner : _worldOutline)
            corner = toWorld.Point(corner + _offset);
        _worldBounds = BoundsOf(_worldOutline);
        _runs.clear();
        if (_worldOutline.size() > 2 * EDGES_PER_RUN)
            for (size_t first = 0; first < _worldOutline.size(); first += EDGES_PER_RUN) {
                const size_t last = std::min(first + EDGES_PER_RUN, _worldOutline.size());
                Rect box{_worldOutline[first], _worldOutline[first]};
                for (size_t i = first + 1; i <= last; ++i)
                    box = box.Including(_worldOutline[i % _worldOutline.size()]);
                _runs.push_back({first, last, box});
            }
        _outlineTransform = toWorld;
        _isOutlineStale = false;
        ++_outlineVersion;
        _cells.clear();
        _asksSinceOutline = 0;
        _edgeKnown = false;
        _enclosedKnown = false;
    }
    return _worldOutline;
}

const Rect& Collider::WorldBounds() const {
    WorldOutline();
    return _worldBounds;
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Include<Collider>();
    fields.Optional("size", &BoxCollider::_size);
}

Outline BoxCollider::LocalOutline() const {
    Outline outline;
    WriteLocalOutline(outline);
    return outline;
}

void BoxCollider::WriteLocalOutline(Outline& outline) const {
    const Vec2 half = _size / 2.0f;
    outline.assign({-half, {half.x, -half.y}, half, {-half.x, half.y}});
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Include<Collider>();
    fields.Optional("size", &CapsuleCollider::_size);
}

Outline CapsuleCollider::LocalOutline() const {
    const float radius = std::min(_size.x, _size.y) / 2;
    const Vec2 capCentre = _size / 2.0f - radius;
    const float firstAngle = _size.x >= _size.y ? -90 : 0;
    Outline outline;
    for (const float end : {1.0f, -1.0f})
        for (int step = 0; step <= STEPS_PER_HALF_CIRCLE; ++step)
            outline.push_back(
                end * (capCentre + Rotated({radius, 0}, firstAngle + 180.0f * static_cast<float>(step) /
                                                                         STEPS_PER_HALF_CIRCLE)));
    return outline;
}

void PolygonCollider::Describe(Fields<PolygonCollider>& fields) {
    fields.Include<Collider>();
    fields.Add("points", &PolygonCollider::_points);
}

bool CompositeCollider::Contains(Vec2 worldPoint) const {
    return std::ranges::any_of(Members(),
                               [&](const Ref<Collider>& member) { return member->Contains(worldPoint); });
}

Vec2 CompositeCollider::ClosestPoint(Vec2 worldPoint) const {
    std::optional<Vec2> closest;
    for (const Ref<Collider>& member : Members()) {
        const Vec2 candidate = member->ClosestPoint(worldPoint);
        if (candidate == worldPoint)
            return worldPoint;
        if (!closest || glm::distance(candidate, worldPoint) < glm::distance(*closest, worldPoint))
            closest = candidate;
    }
    return closest.value_or(worldPoint);
}

float CompositeCollider::BoxDistance(size_t i, Vec2 worldPoint) const {
    const Rect& box = _boxes[i];
    return glm::distance(glm::clamp(worldPoint, box.min, box.max), worldPoint);
}

Vec2 CompositeCollider::NearestOfAll(Vec2 worldPoint) const {
    const std::vector<Ref<Collider>>& members = Members();
    // The nearest edge of a shape is no nearer than its box, so a shape whose box is farther than the closest
    // point found so far is passed over: of the many rooms of a map only those near the point are searched.
    _boxDistances.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        _boxDistances[i] = BoxDistance(i, worldPoint);
    for (size_t i = 0; i < members.size(); ++i)
        if (_boxDistances[i] <= 2 * ON_EDGE && members[i]->Contains(worldPoint))
            return worldPoint;
    if (members.empty())
        return worldPoint;
    const size_t first = static_cast<size_t>(std::ranges::min_element(_boxDistances) - _boxDistances.begin());
    return ClosestAmong(members, worldPoint, first, members[first]->ClosestPoint(worldPoint),
                        std::views::iota(size_t{0}, members.size()));
}

Vec2 CompositeCollider::Nearest(Vec2 worldPoint) const {
    const std::vector<Ref<Collider>>& members = Members();
    // A point that a member holds is its own nearest, whichever member that is.
    if (HeldByCells(worldPoint))
        return worldPoint;
    if (_cells.x == 0 || !_gridBounds.Contains(worldPoint))
        return NearestOfAll(worldPoint);
    // The same answer as looking at every box, from the boxes on the cells around the point: a box that lies
    // on none of them is farther away than any that does, by at least the margin they are laid on the grid
    // with, which is far more than rounding.
    ++_search;
    _found.clear();
    const Vec2Int cell = CellOf(worldPoint);
    // A shape that holds the point has its box on the point's cell.
    GatherCells(cell, cell, worldPoint);
    for (const uint32_t i : _found)
        if (_boxDistances[i] <= 2 * ON_EDGE && members[i]->Contains(worldPoint))
            return worldPoint;
    // The shape whose box is nearest, the first of them where several are as near: the rings of cells around
    // the point are looked at until all that lie beyond them are farther than the nearest box found.
    size_t first = 0;
    float firstDistance = std::numeric_limits<float>::infinity();
    size_t looked = 0;
    for (int ring = 0;; ++ring) {
        const Vec2Int low = glm::max(cell - ring, Vec2Int(0));
        const Vec2Int high = glm::min(cell + ring, _cells - 1);
        if (ring > 0)
            GatherCells(low, high, worldPoint);
        for (; looked < _found.size(); ++looked) {
            const uint32_t i = _found[looked];
            if (_boxDistances[i] < firstDistance || (_boxDistances[i] == firstDistance && i < first)) {
                first = i;
                firstDistance = _boxDistances[i];
            }
        }
        // How far the point is from the nearest cell beyond the ring, on a side where the grid goes on.
        float beyond = std::numeric_limits<float>::infinity();
        const Vec2 lowEdge = _gridBounds.min + Vec2(low) * _cellSize;
        const Vec2 highEdge = _gridBounds.min + Vec2(high + 1) * _cellSize;
        for (int axis = 0; axis < 2; ++axis) {
            if (low[axis] > 0)
                beyond = std::min(beyond, worldPoint[axis] - lowEdge[axis]);
            if (high[axis] < _cells[axis] - 1)
                beyond = std::min(beyond, highEdge[axis] - worldPoint[axis]);
        }
        if (firstDistance < beyond || beyond == std::numeric_limits<float>::infinity())
            break;
    }
    // The others are searched only where their boxes are nearer than the closest point found so far, and in
    // their order, as over every box.
    const Vec2 closest = members[first]->ClosestPoint(worldPoint);
    const Vec2 reach(glm::distance(closest, worldPoint) + _gridPad);
    GatherCells(CellOf(worldPoint - reach), CellOf(worldPoint + reach), worldPoint);
    std::ranges::sort(_found);
    return ClosestAmong(members, worldPoint, first, closest, _found);
}

template <class Indices>
Vec2 CompositeCollider::ClosestAmong(const std::vector<Ref<Collider>>& members, Vec2 worldPoint, size_t first,
                                     Vec2 closest, const Indices& indices) const {
    float nearest = glm::distance(closest, worldPoint);
    for (const size_t i : indices) {
        if (i == first || _boxDistances[i] >= nearest)
            continue;
        const Vec2 candidate = members[i]->ClosestPoint(worldPoint);
        if (const float distance = glm::distance(candidate, worldPoint); distance < nearest) {
            closest = candidate;
            nearest = distance;
        }
    }
    return closest;
}

Vec2Int CompositeCollider::CellOf(Vec2 worldPoint) const {
    const Vec2 cell = glm::floor((worldPoint - _gridBounds.min) / _cellSize);
    // Held to the grid before it is made a whole number, so that a point far outside stays in range.
    return Vec2Int(glm::clamp(cell, Vec2(0), Vec2(_cells - 1)));
}

void CompositeCollider::GatherCells(Vec2Int low, Vec2Int high, Vec2 worldPoint) const {
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x)
            for (const uint32_t i : _cellMembers[static_cast<size_t>(y) * _cells.x + x])
                if (std::exchange(_foundMark[i], _search) != _search) {
                    _boxDistances[i] = BoxDistance(i, worldPoint);
                    _found.push_back(i);
                }
}

bool CompositeCollider::HeldByCells(Vec2 worldPoint) const {
    if (!_holdersLaid) {
        // A union whose members move, or that is seldom asked, looks at them.
        if (++_asksSinceMembers < ASKS_BEFORE_HOLDERS)
            return false;
        LayHolders();
    }
    // Cut to a whole number only once it is known to be no less than zero, where that is its floor.
    const Vec2 cell = (worldPoint - _holderOrigin) / _holderCellSize;
    if (!(cell.x >= 0 && cell.y >= 0 && cell.x < static_cast<float>(_holderCells.x) &&
          cell.y < static_cast<float>(_holderCells.y)))
        return false;
    const uint8_t holder =
        _holders[static_cast<size_t>(cell.y) * _holderCells.x + static_cast<size_t>(cell.x)];
    // A member that has moved or changed since, even within the frame, no longer says.
    return holder != 0 && _members[holder - 1]->OutlineVersion() == _holderVersions[holder - 1];
}

void CompositeCollider::LayHolders() const {
    _holdersLaid = true;
    _holders.clear();
    _holderCells = {};
    if (_members.empty() || _members.size() > std::numeric_limits<uint8_t>::max())
        return;
    // Cells as fine as those of the finest member, about half its edges, over the box around all of them.
    Rect all = _members.front()->Bounds();
    float side = std::numeric_limits<float>::infinity();
    for (const Ref<Collider>& member : _members) {
        const Outline& outline = member->WorldOutline();
        all = all.Including(member->_worldBounds);
        float perimeter = 0;
        for (size_t i = 0; i < outline.size(); ++i)
            perimeter += glm::distance(outline[i], outline[(i + 1) % outline.size()]);
        side = std::min(side, perimeter / static_cast<float>(outline.size()) / 2);
    }
    const float longer = std::max(all.Width(), all.Height());
    side = std::max(side, longer / MOST_HOLDER_CELLS);
    if (!std::isfinite(side) || side <= 0)
        return;
    // Far more than the rounding of any crossing worked out at these coordinates, as on a member's own cells.
    const Vec2 far = glm::max(glm::abs(all.min), glm::abs(all.max));
    const float margin = std::max(1e-3f, 1e-4f * std::max({far.x, far.y, longer}));
    _holderCellSize = Vec2(side);
    _holderOrigin = all.min - margin;
    _holderCells = glm::max(Vec2Int(glm::ceil((all.Size() + 2 * margin) / _holderCellSize)), Vec2Int(1));
    _holders.assign(static_cast<size_t>(_holderCells.x) * _holderCells.y, 0);
    std::vector<Collider::Side> sides;
    for (size_t i = 0; i < _members.size(); ++i) {
        const Collider& member = *_members[i];
        const Rect& box = member._worldBounds;
        // Each member on the cells about its own box, cells of the union's grid.
        const auto cellOf = [&](Vec2 point) {
            return Vec2Int(glm::clamp(glm::floor((point - _holderOrigin) / _holderCellSize), Vec2(0),
                                      Vec2(_holderCells - 1)));
        };
        const Vec2Int low = cellOf(box.min - margin);
        const Vec2Int high = cellOf(box.max + margin);
        const Vec2Int count = high - low + 1;
        Collider::LaySides(member._worldOutline, _holderOrigin + Vec2(low) * _holderCellSize, _holderCellSize,
                           count, margin, sides);
        for (int y = 0; y < count.y; ++y)
            for (int x = 0; x < count.x; ++x) {
                uint8_t& holder = _holders[static_cast<size_t>(low.y + y) * _holderCells.x + low.x + x];
                if (holder == 0 && sides[static_cast<size_t>(y) * count.x + x] == Collider::Side::Inside)
                    holder = static_cast<uint8_t>(i + 1);
            }
    }
}

Rect CompositeCollider::Bounds() const {
    std::optional<Rect> bounds;
    for (const Ref<Collider>& member : Members())
        bounds = bounds ? bounds->Including(member->Bounds()) : member->Bounds();
    return bounds.value_or(Rect{GetNode().Position(), GetNode().Position()});
}

const std::vector<Ref<Collider>>& CompositeCollider::Members() const {
    if (_membersFrame == Time::FrameCount() && _membersChanges == Changes())
        return _members;
    // Not IsActiveAndEnabled, so that the union is there while its scene is still being created.
    _members = GetNode().GetAllInChildren<Collider>();
    std::erase_if(_members, [](const Ref<Collider>& member) { return !member->IsEnabled(); });
    _membersFrame = Time::FrameCount();
    _membersChanges = Changes();
    _boxes.clear();
    for (const Ref<Collider>& member : _members)
        _boxes.push_back(member->Bounds());
    _boxDistances.resize(_members.size());
    // The finer grid holds while the same members stand as they did when it was laid.
    bool same = _holderMembers.size() == _members.size();
    for (size_t i = 0; same && i < _members.size(); ++i)
        same =
            _holderMembers[i] == _members[i].Identity() && _holderVersions[i] == _members[i]->_outlineVersion;
    if (!same) {
        _holderMembers.clear();
        _holderVersions.clear();
        for (const Ref<Collider>& member : _members) {
            _holderMembers.push_back(member.Identity());
            _holderVersions.push_back(member->_outlineVersion);
        }
        _holders.clear();
        _holderCells = {};
        _holdersLaid = false;
        _asksSinceMembers = 0;
    }
    // The grid depends on the boxes alone, and a search's marks only on their count.
    if (_boxes.size() == _gridBoxes.size() &&
        (_boxes.empty() || std::memcmp(_boxes.data(), _gridBoxes.data(), _boxes.size() * sizeof(Rect)) == 0))
        return _members;
    _gridBoxes = _boxes;
    _foundMark.assign(_members.size(), 0);
    _search = 0;
    _cells = {};
    _cellMembers.clear();
    if (_members.size() < FEWEST_ON_A_GRID)
        return _members;
    // Square cells, a few for each shape; each box is laid on every cell that it reaches, grown by a margin.
    Rect all = _boxes.front();
    for (const Rect& box : _boxes)
        all = all.Including(box);
    const float longer = std::max(all.Width(), all.Height());
    if (!std::isfinite(longer) || longer <= 0)
        return _members;
    _gridPad = std::max(1e-3f, longer * 1e-4f);
    _gridBounds = all.Expanded(Vec2(2 * _gridPad));
    const int across = std::clamp(
        static_cast<int>(std::ceil(2 * std::sqrt(static_cast<float>(_members.size())))), 1, MOST_CELLS);
    _cellSize = Vec2(std::max(_gridBounds.Width(), _gridBounds.Height()) / static_cast<float>(across));
    _cells = glm::max(Vec2Int(glm::ceil(_gridBounds.Size() / _cellSize)), Vec2Int(1));
    _cellMembers.assign(static_cast<size_t>(_cells.x) * _cells.y, {});
    for (uint32_t i = 0; i < _boxes.size(); ++i) {
        const Vec2Int low = CellOf(_boxes[i].min - Vec2(_gridPad));
        const Vec2Int high = CellOf(_boxes[i].max + Vec2(_gridPad));
        for (int y = low.y; y <= high.y; ++y)
            for (int x = low.x; x <= high.x; ++x)
                _cellMembers[static_cast<size_t>(y) * _cells.x + x].push_back(i);
    }
    return _members;
}

} // namespace engine
