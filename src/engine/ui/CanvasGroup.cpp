/*
 * Multiplies a fade into the state that drawing inherits and, apart from that, climbs the parents
 * to answer whether the controls at a node may react.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

const RegisterComponent<CanvasGroup> REGISTERED;

} // namespace

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Optional("alpha", &CanvasGroup::_alpha);
    fields.Optional("interactable", &CanvasGroup::_interactable);
    fields.Optional("blocks", &CanvasGroup::_blocksPointer);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
    // A disabled group is passed over, and the climb goes on above it.
    if (group && group->IsEnabled() && !group->_interactable)
        return false;
    return !node.Parent() || AllowsInteraction(*node.Parent());
}

void CanvasGroup::Modify(DisplayState& state) const {
    state.tint.a *= Clamp01(_alpha);
    state.blocksPointer &= _blocksPointer;
}

} // namespace engine
