#pragma once

#include "engine/Core.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// An area of the world that can be asked about and pressed. Nothing moves or bounces off one.
///
/// Points and bounds are in world coordinates, follow the node at once, and can be had whether or not
/// the collider is enabled. Only searches among colliders leave out the disabled ones.
class Collider : public Component, public IHitShape {
public:
    static void Describe(Fields<Collider>& fields);
    /// Every enabled collider, in the order in which they were enabled.
    static const std::vector<Ref<Collider>>& AllEnabled();
    /// Counts the colliders enabled and disabled, so that a list drawn from `AllEnabled` knows when to be
    /// drawn again.
    static uint64_t EnabledChanges();
    /// Counts the changes of shape within their nodes, offset, size or corners, of the colliders whose nodes
    /// count their moves (`Node::CountMoves`).
    static uint64_t CountedShapeChanges();

    /// Moves the shape within its node.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) {
        _offset = offset;
        Reshaped();
    }

    /// The edge counts as inside.
    bool Contains(Vec2 worldPoint) const override;
    const Component* HitComponent() const override { return this; }
    Collider* AsCollider() final { return this; }
    /// A point inside is its own closest.
    Vec2 ClosestPoint(Vec2 worldPoint) const;
    Rect Bounds() const;
    bool Overlaps(const Collider& other) const;
    /// The other enabled colliders that this one overlaps.
    std::vector<Ref<Collider>> Overlapping() const;
    void OnFieldsChanged() override { Reshaped(); }

protected:
    friend class CompositeCollider;

    using Outline = std::vector<Vec2>;

    void OnEnable() override;
    void OnDisable() override;
    /// Whatever changes the shape calls this.
    void Reshaped();

private:
    /// The corners in order, before the offset. Round shapes use many.
    virtual Outline LocalOutline() const = 0;
    /// The same, written over `outline`: a shape that moves every frame, as a fish's, has its outline worked
    /// out again as often, and need not make a new one each time.
    virtual void WriteLocalOutline(Outline& outline) const { outline = LocalOutline(); }
    /// Worked out again only when the shape or the node's transform has changed: the pond asks its rooms'
    /// outlines about many points a frame, and they seldom move.
    const Outline& WorldOutline() const;
    const Rect& WorldBounds() const;

    /// A run of consecutive edges, from corner `first` to corner `last`, and the box around them.
    struct Run {
        size_t first = 0;
        size_t last = 0;
        Rect box;
    };

    // The looks below take the outline as it stands: the questions above bring it up to date first.

    /// Whether the point is inside the outline, passing over the runs that no ray to its right can cross.
    bool Encloses(Vec2 point) const;
    /// Where a point lies, as the cells of a long outline that has been asked about often tell it without
    /// a look at the edges: inside, outside, or near an edge, where only the edges can tell.
    enum class Side : uint8_t { Near, Inside, Outside };
    Side SideByCells(Vec2 point) const;
    void LayCells() const;
    /// Which side of `outline` each of `count` cells from `origin` lies on, row by row from the first: a cell
    /// that an edge comes within `margin` of is near, the others wholly inside or outside.
    static void LaySides(const Outline& outline, Vec2 origin, Vec2 cellSize, Vec2Int count, float margin,
                         std::vector<Side>& sides);
    /// Counts the times the outline has been worked out anew, so that what was found from it knows when it
    /// no longer holds. Brings the outline up to date first.
    uint64_t OutlineVersion() const {
        WorldOutline();
        return _outlineVersion;
    }
    /// The nearest point on an edge, passing over the runs whose boxes are farther than one found already.
    Vec2 ClosestOnEdge(Vec2 point) const;

    Vec2 _offset{};
    mutable Outline _worldOutline;
    /// The edges of a long outline, such as a room's, in short runs.
    mutable std::vector<Run> _runs;
    /// Kept between looks for the nearest point, so that a look allocates nothing.
    mutable std::vector<float> _runDistances;
    mutable Rect _worldBounds;
    mutable Affine _outlineTransform;
    mutable bool _isOutlineStale = true;
    mutable uint64_t _outlineVersion = 0;
    /// The cells over the box of a long outline, laid once it has been asked about a few times as it
    /// stands: a room's outline never moves, and is asked about many times a frame.
    mutable std::vector<Side> _cells;
    mutable Vec2 _cellSize{1, 1};
    mutable Vec2Int _cellCount{};
    mutable int _asksSinceOutline = 0;
    /// The last point for which the nearest point on the edges of a long outline was worked out, and the
    /// nearest point found.
    mutable Vec2 _edgeAsked{};
    mutable Vec2 _edgeAnswer{};
    mutable bool _edgeKnown = false;
    /// The same for whether the outline encloses a point near its edges: a point in the rock beside a room
    /// is asked whether the room holds it, and then for its nearest point, and each looks.
    mutable Vec2 _enclosedAsked{};
    mutable bool _enclosedAnswer = false;
    mutable bool _enclosedKnown = false;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) {
        _size = size;
        Reshaped();
    }

private:
    Outline LocalOutline() const override;
    void WriteLocalOutline(Outline& outline) const override;

    Vec2 _size{1, 1};
};

/// A box whose shorter sides are half circles; with equal sides, a circle.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) {
        _size = size;
        Reshaped();
    }

private:
    Outline LocalOutline() const override;

    Vec2 _size{1, 1};
};

/// Any outline that does not cross itself.
class PolygonCollider final : public Collider {
public:
    static void Describe(Fields<PolygonCollider>& fields);

    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points) {
        _points = std::move(points);
        Reshaped();
    }

private:
    Outline LocalOutline() const override { return _points; }

    std::vector<Vec2> _points;
};

/// The union of the colliders on and below its node that are enabled at the moment of asking.
class CompositeCollider final : public Component {
public:
    bool Contains(Vec2 worldPoint) const;
    /// With no collider enabled, the point itself.
    Vec2 ClosestPoint(Vec2 worldPoint) const;
    /// With no collider enabled, the node's position.
    Rect Bounds() const;
    /// The point itself when it is inside, else the closest: `Contains` and `ClosestPoint` in one look.
    Vec2 Nearest(Vec2 worldPoint) const;

private:
    /// Looked up once a frame, and again whenever a collider has been enabled or disabled since: a map's
    /// rooms are asked about many points a frame. Their boxes are taken at the same time, and laid on a grid,
    /// which stays from one look to the next while the boxes are the same to the bit.
    const std::vector<Ref<Collider>>& Members() const;
    /// How far the point is from the box of member `i`.
    float BoxDistance(size_t i, Vec2 worldPoint) const;
    /// `Nearest` with the box of every member looked at, in order.
    Vec2 NearestOfAll(Vec2 worldPoint) const;
    /// From `closest`, the closest point of member `first`, the closest of the members of `indices`, looked
    /// at in their order where their boxes are nearer than the closest found so far.
    template <class Indices>
    Vec2 ClosestAmong(const std::vector<Ref<Collider>>& members, Vec2 worldPoint, size_t first, Vec2 closest,
                      const Indices& indices) const;
    /// The cell of the grid that a point lies in, along each axis, held to the grid.
    Vec2Int CellOf(Vec2 worldPoint) const;
    /// Gathers the members whose boxes lie on the cells from `low` to `high` into `_found`, each once in a
    /// search, with their distances from the point.
    void GatherCells(Vec2Int low, Vec2Int high, Vec2 worldPoint) const;
    /// Whether a member wholly holds the cell of the finer grid that the point lies in, and has not changed
    /// since: then the point is its own nearest, with no look at any outline.
    bool HeldByCells(Vec2 worldPoint) const;
    void LayHolders() const;

    mutable std::vector<Ref<Collider>> _members;
    mutable std::vector<Rect> _boxes;
    /// The boxes of the look before, on which the grid was laid.
    mutable std::vector<Rect> _gridBoxes;
    /// The grid over the members' boxes: for each cell, the members whose boxes reach it, in order.
    mutable Rect _gridBounds;
    /// How much the boxes are grown as they are laid on the cells.
    mutable float _gridPad = 0;
    mutable Vec2 _cellSize{1, 1};
    mutable Vec2Int _cells{};
    mutable std::vector<std::vector<uint32_t>> _cellMembers;
    /// Kept between searches, so that a search allocates little.
    mutable std::vector<float> _boxDistances;
    mutable std::vector<uint32_t> _found;
    mutable std::vector<int64_t> _foundMark;
    mutable int64_t _search = 0;
    mutable int64_t _membersFrame = -1;
    mutable uint64_t _membersChanges = 0;
    /// A finer grid over the members' boxes, laid once the same members, as they stand, have been asked
    /// about a few times: for each cell, one more than the first member that holds all of it, or none. The
    /// water of a pond's rooms is asked about many points a frame, most of them inside a room but too near
    /// its rock for the grid of boxes to tell.
    mutable std::vector<uint8_t> _holders;
    mutable Vec2 _holderOrigin{};
    mutable Vec2 _holderCellSize{1, 1};
    mutable Vec2Int _holderCells{};
    /// The members and the versions of their outlines that the holders were laid from.
    mutable std::vector<const void*> _holderMembers;
    mutable std::vector<uint64_t> _holderVersions;
    mutable int _asksSinceMembers = 0;
    mutable bool _holdersLaid = false;
};

} // namespace engine
