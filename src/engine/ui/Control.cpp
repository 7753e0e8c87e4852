/*
 * Combines a control's own switch with its active state and the groups above it, and reports a
 * changed switch through OnFieldsChanged.
 */
#include "engine/ui/Control.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Control::Describe(Fields<Control>& fields) {
    fields.Optional("interactable", &Control::_interactable);
}

void Control::SetInteractable(bool interactable) {
    _interactable = interactable;
    OnFieldsChanged();
}

bool Control::IsUsable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

} // namespace engine
