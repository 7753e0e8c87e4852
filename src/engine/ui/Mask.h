#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/DisplayList.h"

namespace engine {

/// Outside its node's rectangle, nothing from the node down is drawn or can be pressed.
class Mask final : public Component, public IDisplayModifier {
public:
    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }
};

} // namespace engine
