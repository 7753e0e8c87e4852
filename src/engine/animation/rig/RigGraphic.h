#pragma once

#include "engine/animation/rig/Rig.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Shows a rig on a screen. At rest it fills the node's rectangle as far as its shape allows; on a node
/// without a size it has the size of its art, with its origin on the node.
class RigGraphic final : public Graphic, public Rig {
public:
    static void Describe(Fields<RigGraphic>& fields);

    void Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) override;
    bool CanLinger() const override { return true; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Abandon(); }
    Affine FittedTo(const Rect& rect) const;
};

} // namespace engine
