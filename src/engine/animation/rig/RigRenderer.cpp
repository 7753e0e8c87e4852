/*
 * Draws a rig at its node's world transform, and moves its animation on in the loop's `Animate`
 * phase between `OnEnable` and `OnDisable`.
 */
#include "engine/animation/rig/RigRenderer.h"

namespace engine {
namespace {

const RegisterComponent<RigRenderer> REGISTERED;

} // namespace

void RigRenderer::Describe(Fields<RigRenderer>& fields) {
    fields.Include<Renderer>();
    fields.Include<Rig>();
    fields.Optional("color", &RigRenderer::_color);
    fields.Optional("flat", &RigRenderer::_flat);
}

void RigRenderer::Draw(DrawQueue& queue) {
    DrawPose(queue, GetNode().ToWorld(), {.tint = _color, .flat = _flat});
}

// The pose is reached through this object, so the object is fetched a step earlier.
void RigRenderer::Prefetch(int step) const {
    if (step == 0) {
        PrefetchMemory(this, sizeof(RigRenderer));
    } else {
        PrefetchPose();
    }
}

void RigRenderer::OnEnable() {
    Loop::Current().On(Phase::Animate).Add(this, &RigRenderer::Advance);
}

void RigRenderer::OnDisable() {
    Loop::Current().On(Phase::Animate).Remove(this, &RigRenderer::Advance);
}

} // namespace engine
