#include "game/world/RaisedArrow.h"

#include "engine/math/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/InstanceList.h"

namespace game {
namespace {

const RegisterComponent<RaisedArrow> REGISTERED;

/// How wide a thing of the pond with its arrow is, in world units, and how far the arrow reaches above the
/// point at which it rests, with its bob and its tip.
constexpr float THING_WIDTH = 2.4f;
constexpr float ABOVE_REST = 0.8f;

/// Counts the arrows that come, go, rise or are lowered, so that the areas of a frame are worked out anew
/// when one does, as in another test's world.
uint64_t changes = 0;

} // namespace

RaisedArrow::RaisedArrow() {
    InstanceList<RaisedArrow>::Add(this);
    ++changes;
}

RaisedArrow::~RaisedArrow() {
    InstanceList<RaisedArrow>::Remove(this);
    ++changes;
}

void RaisedArrow::OnCreated() {
    _restHeight = std::max(GetNode().LocalPosition().y, 0.0f);
}

void RaisedArrow::OnEnable() {
    ++changes;
}

void RaisedArrow::OnDisable() {
    ++changes;
}

std::optional<Rect> RaisedArrow::DrawnArea() {
    const Ref<Renderer> drawn = GetNode().GetInChildren<Renderer>();
    if (!drawn || !drawn->IsActiveAndEnabled() || drawn->Bounds().IsEmpty())
        return std::nullopt;
    const Rect now = drawn->Bounds();
    // Back down to where it rests, and up over the whole of its bob.
    const float above = GetNode().LocalPosition().y - _restHeight;
    _bob = std::max(_bob, above);
    const Ref<Node> thing = GetNode().Parent();
    const float scale = thing ? thing->LocalToWorld({0, 1}).y - thing->LocalToWorld({}).y : 1;
    const Rect rest{now.min - Vec2(0, above * scale), now.max - Vec2(0, above * scale)};
    return rest.Including(rest.max + Vec2(0, _bob * scale));
}

const std::vector<Rect>& RaisedArrow::DrawnAreas() {
    static std::vector<Rect> areas;
    static std::pair<int64_t, uint64_t> lookedAt{-1, 0};
    if (std::exchange(lookedAt, {Time::FrameCount(), changes}) == std::pair{Time::FrameCount(), changes})
        return areas;
    // Which arrows stand raised changes only as one comes or goes, or a node comes or goes out of activity
    // or moves in the tree: the pond has an arrow on each of its things, most of them lowered, and looking at
    // each of them every frame brought their nodes in from memory for nothing.
    static std::vector<RaisedArrow*> raised;
    static std::tuple<uint64_t, uint64_t, uint64_t> listedAt{~uint64_t{0}, 0, 0};
    if (const std::tuple now{changes, Node::StructureChanges(), Node::ActivityChanges()};
        std::exchange(listedAt, now) != now) {
        raised.clear();
        for (RaisedArrow* arrow : InstanceList<RaisedArrow>::All())
            if (!arrow->IsDestroyed() && arrow->GetNode().IsActiveInHierarchy())
                raised.push_back(arrow);
    }
    areas.clear();
    for (RaisedArrow* arrow : raised)
        if (const std::optional<Rect> area = arrow->AreaWithThing())
            areas.push_back(*area);
    return areas;
}

std::optional<Rect> RaisedArrow::AreaWithThing() {
    const std::optional<Rect> area = DrawnArea();
    if (!area)
        return std::nullopt;
    Rect both = area->Including(WorldArea());
    // A thing wider than most, as a chest, is pressed across all of its width.
    if (const Ref<Node> thing = GetNode().Parent())
        if (const Ref<Collider> pressed = thing->GetInChildren<Collider>();
            pressed && pressed->IsActiveAndEnabled() && !pressed->Bounds().IsEmpty())
            both = both.Including(pressed->Bounds());
    return both;
}

std::vector<Ref<RaisedArrow>> RaisedArrow::Raised() {
    std::vector<Ref<RaisedArrow>> raised;
    for (RaisedArrow* arrow : InstanceList<RaisedArrow>::All())
        if (!arrow->IsDestroyed() && arrow->GetNode().IsActiveInHierarchy())
            raised.emplace_back(arrow);
    return raised;
}

Rect RaisedArrow::WorldArea() const {
    const Ref<Node> thing = GetNode().Parent();
    const Vec2 foot = thing ? thing->Position() : GetNode().Position();
    return {foot - Vec2(THING_WIDTH / 2, 0), foot + Vec2(THING_WIDTH / 2, _restHeight + ABOVE_REST)};
}

} // namespace game
