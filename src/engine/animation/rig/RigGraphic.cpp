/*
 * Draws a rig scaled to fit the graphic's rectangle, and advances its animation in the Animate
 * phase while enabled.
 */
#include "engine/animation/rig/RigGraphic.h"

namespace engine {
namespace {

const RegisterComponent<RigGraphic> REGISTERED;

} // namespace

void RigGraphic::Describe(Fields<RigGraphic>& fields) {
    fields.Include<Graphic>();
    fields.Include<Rig>();
}

void RigGraphic::Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) {
    DrawPose(queue, transform * FittedTo(rect), {.tint = tint * GetColor()});
}

void RigGraphic::OnEnable() {
    Loop::Current().On(Phase::Animate).Add(this, &RigGraphic::Advance);
}

void RigGraphic::OnDisable() {
    Loop::Current().On(Phase::Animate).Remove(this, &RigGraphic::Advance);
}

Affine RigGraphic::FittedTo(const Rect& rect) const {
    // The rest bounds, not the pose's, so that the scale holds still while the figure moves.
    const Rect figure = RestBounds();
    if (rect.IsEmpty() || figure.IsEmpty())
        return Affine::From({}, 0, Vec2(PIXELS_PER_UNIT));
    // The tighter side decides: a 2 by 4 figure in a 100 by 100 rectangle gets 25, not 50.
    const float scale = std::min(rect.Width() / figure.Width(), rect.Height() / figure.Height());
    return Affine::From(rect.Centre() - figure.Centre() * scale, 0, Vec2(scale));
}

} // namespace engine
