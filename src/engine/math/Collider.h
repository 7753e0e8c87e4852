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

    /// Moves the shape within its node.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) {
        _offset = offset;
        Reshaped();
    }

    /// The edge counts as inside.
    bool Contains(Vec2 worldPoint) const override;
    /// A point inside is its own closest.
    Vec2 ClosestPoint(Vec2 worldPoint) const;
    Rect Bounds() const;
    bool Overlaps(const Collider& other) const;
    /// The other enabled colliders that this one overlaps.
    std::vector<Ref<Collider>> Overlapping() const;
    void OnFieldsChanged() override { Reshaped(); }

protected:
    using Outline = std::vector<Vec2>;

    void OnEnable() override;
    void OnDisable() override;
    /// Whatever changes the shape calls this.
    void Reshaped() { _isOutlineStale = true; }

private:
    /// The corners in order, before the offset. Round shapes use many.
    virtual Outline LocalOutline() const = 0;
    /// Worked out again only when the shape or the node's transform has changed: the pond asks its rooms'
    /// outlines about many points a frame, and they seldom move.
    const Outline& WorldOutline() const;
    const Rect& WorldBounds() const;

    Vec2 _offset{};
    mutable Outline _worldOutline;
    mutable Rect _worldBounds;
    mutable Affine _outlineTransform;
    mutable bool _isOutlineStale = true;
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
    std::vector<Ref<Collider>> Members() const;
};

} // namespace engine
