/*
 * Intersects the clip in force with the upright screen bounds of its node, so nested masks can
 * only narrow it.
 */
#include "engine/ui/Mask.h"

namespace engine {
namespace {

const RegisterComponent<Mask> REGISTERED;

} // namespace

void Mask::Modify(DisplayState& state) const {
    const Rect area = state.toScreen.Bounds(GetNode().WorldRect());
    state.clip = state.clip ? state.clip->Intersection(area) : area;
}

} // namespace engine
