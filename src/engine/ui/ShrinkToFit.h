#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Scales its node down, as a whole, while it would not fit in its parent. It owns the node's scale. A node
/// that may narrow, such as a panel whose row scrolls, first gives up width, down to `narrowest`, so that its
/// letters keep their size in a narrow window; it then owns the node's width too.
class ShrinkToFit final : public Component, public ILayoutStep {
public:
    static void Describe(Fields<ShrinkToFit>& fields);

    void BeforeChildren() override;
    void AfterChildren() override;

private:
    /// Room to keep on each side.
    Vec2 _margin{};
    /// The least width that the node narrows to; none narrows it.
    float _narrowest = 0;
    /// The width that the node was given, which it takes again where there is room.
    std::optional<float> _widest;
};

} // namespace engine
