#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Scales its node down, as a whole, while it would not fit in its parent. It owns the node's scale.
class ShrinkToFit final : public Component, public ILayoutStep {
public:
    static void Describe(Fields<ShrinkToFit>& fields);

    void AfterChildren() override;

private:
    /// Room to keep on each side.
    Vec2 _margin{};
};

} // namespace engine
