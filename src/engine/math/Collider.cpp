#include "engine/math/Collider.h"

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

bool Collider::Contains(Vec2 worldPoint) const {
    const Outline& outline = WorldOutline();
    return WorldBounds().Expanded(Vec2(ON_EDGE)).Contains(worldPoint) &&
           (Encloses(outline, worldPoint) ||
            glm::distance(ClosestOnEdge(outline, worldPoint), worldPoint) <= ON_EDGE);
}

Vec2 Collider::ClosestPoint(Vec2 worldPoint) const {
    const Outline& outline = WorldOutline();
    return Encloses(outline, worldPoint) ? worldPoint : ClosestOnEdge(outline, worldPoint);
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
}

void Collider::OnDisable() {
    std::erase(Enabled(), Ref<Collider>(this));
}

const Outline& Collider::WorldOutline() const {
    const Affine& toWorld = GetNode().ToWorld();
    if (_isOutlineStale || !(toWorld == _outlineTransform)) {
        _worldOutline = LocalOutline();
        if (_worldOutline.empty())
            _worldOutline.emplace_back(0, 0);
        for (Vec2& corner : _worldOutline)
            corner = toWorld.Point(corner + _offset);
        _worldBounds = BoundsOf(_worldOutline);
        _outlineTransform = toWorld;
        _isOutlineStale = false;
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
    const Vec2 half = _size / 2.0f;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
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

Vec2 CompositeCollider::Nearest(Vec2 worldPoint) const {
    const std::vector<Ref<Collider>> members = Members();
    if (std::ranges::any_of(members,
                            [&](const Ref<Collider>& member) { return member->Contains(worldPoint); }))
        return worldPoint;
    std::optional<Vec2> closest;
    for (const Ref<Collider>& member : members) {
        const Vec2 candidate = member->ClosestPoint(worldPoint);
        if (!closest || glm::distance(candidate, worldPoint) < glm::distance(*closest, worldPoint))
            closest = candidate;
    }
    return closest.value_or(worldPoint);
}

Rect CompositeCollider::Bounds() const {
    std::optional<Rect> bounds;
    for (const Ref<Collider>& member : Members())
        bounds = bounds ? bounds->Including(member->Bounds()) : member->Bounds();
    return bounds.value_or(Rect{GetNode().Position(), GetNode().Position()});
}

std::vector<Ref<Collider>> CompositeCollider::Members() const {
    // Not IsActiveAndEnabled, so that the union is there while its scene is still being created.
    auto members = GetNode().GetAllInChildren<Collider>();
    std::erase_if(members, [](const Ref<Collider>& member) { return !member->IsEnabled(); });
    return members;
}

} // namespace engine
