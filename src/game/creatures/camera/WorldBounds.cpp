/*
 * Keeps a rectangle as a size and an offset from its node, and clamps points, picks points and
 * limits zoom by it.
 */
#include "game/creatures/camera/WorldBounds.h"

namespace game {
namespace {

const RegisterComponent<WorldBounds> REGISTERED;

} // namespace

void WorldBounds::Describe(Fields<WorldBounds>& fields) {
    fields.Optional("size", &WorldBounds::_size);
    fields.Optional("offset", &WorldBounds::_offset);
    fields.Optional("margin", &WorldBounds::_margin);
}

Vec2 WorldBounds::GetClosestInBoundsPoint(Vec2 targetPoint, Vec2 objectSize) const {
    // Extents of 5 leave an object of 2 a play of 3; for one of 7 the -2 becomes 0, so both clamp
    // ends meet at the centre.
    const Vec2 play = glm::max(Extents() - objectSize, 0.0f);
    return glm::clamp(targetPoint, Position() - play, Position() + play);
}

Vec2 WorldBounds::GetRandomPointInBounds() const {
    const float x = Random::Range(-Extents().x, Extents().x);
    const float y = Random::Range(-Extents().y, Extents().y);
    return Position() + Vec2(x, y);
}

float WorldBounds::GetMaxSizeInBounds(float cameraAspect, float initialOrthographicSize, float margin) const {
    // The tighter axis decides: extents 16 by 10, aspect 2 and size 4 give min(8, 10) / 4 = 2,
    // less the margin.
    return std::min(Extents().x / cameraAspect, Extents().y) / initialOrthographicSize - margin;
}

void WorldBounds::ExpandToContainBounds(const Rect& box) {
    ExpandToPoint(box.min - _margin.min);
    ExpandToPoint(box.max + _margin.max);
}

void WorldBounds::ExpandToPoint(Vec2 point) {
    const Rect grown = Area().Including(point);
    _size = grown.Size();
    _offset = grown.Centre() - GetNode().Position();
}

} // namespace game
