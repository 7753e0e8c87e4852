#pragma once

#include "game/Prelude.h"

namespace game {

/// The rectangle that the camera may look at. It grows as rooms open; its node stays where it is, so that
/// what is measured from the node does not jump.
class WorldBounds final : public Component {
public:
    static void Describe(Fields<WorldBounds>& fields);

    /// The centre of the rectangle.
    Vec2 Position() const { return GetNode().Position() + _offset; }
    Vec2 Size() const { return _size; }
    Vec2 Extents() const { return _size / 2.0f; }
    Rect Area() const { return Rect::FromCentre(Position(), _size); }
    Vec2 GetBoundsTopLeft() const { return {Area().min.x, Area().max.y}; }
    Vec2 GetBoundsBottomRight() const { return {Area().max.x, Area().min.y}; }

    /// The nearest place where an object with these half extents fits. Along an axis on which it cannot
    /// fit, that is the centre.
    Vec2 GetClosestInBoundsPoint(Vec2 targetPoint, Vec2 objectSize = {}) const;
    Vec2 GetRandomPointInBounds() const;
    bool IsPointInBounds(Vec2 point) const { return Area().Contains(point); }
    /// The largest zoom at which a view fits inside, less `margin`.
    float GetMaxSizeInBounds(float cameraAspect, float initialOrthographicSize, float margin) const;

    /// Takes in the box and the margin around it, which must reach the gates of the rooms next to it.
    void ExpandToContainBounds(const Rect& box);
    void ExpandToPoint(Vec2 point);

private:
    Vec2 _size{1, 1};
    Vec2 _offset{};
    /// How far the rectangle reaches past each side of a box that it takes in.
    Rect _margin{};
};

} // namespace game
