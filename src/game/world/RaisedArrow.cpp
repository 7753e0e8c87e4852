#include "game/world/RaisedArrow.h"

#include "engine/scene/InstanceList.h"

namespace game {
namespace {

const RegisterComponent<RaisedArrow> REGISTERED;

/// How wide a thing of the pond with its arrow is, in world units, and how far the arrow reaches above the
/// point at which it rests, with its bob and its tip.
constexpr float THING_WIDTH = 2.4f;
constexpr float ABOVE_REST = 0.8f;

} // namespace

RaisedArrow::RaisedArrow() {
    InstanceList<RaisedArrow>::Add(this);
}

RaisedArrow::~RaisedArrow() {
    InstanceList<RaisedArrow>::Remove(this);
}

void RaisedArrow::OnCreated() {
    _restHeight = std::max(GetNode().LocalPosition().y, 0.0f);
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
