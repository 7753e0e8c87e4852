#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/DisplayList.h"

namespace engine {

/// Fades, freezes or lets presses through everything from its node down. A disabled group does nothing.
class CanvasGroup final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<CanvasGroup>& fields);
    /// Whether every group at or above the node is interactable.
    static bool AllowsInteraction(const Node& node);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    /// When false, the controls below still catch presses, but ignore them.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
};

} // namespace engine
