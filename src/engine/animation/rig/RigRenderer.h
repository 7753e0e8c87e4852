#pragma once

#include "engine/animation/rig/Rig.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Shows a rig in the world, with the rig's origin on the node. It stands still while disabled.
///
///     <RigRenderer rig="Carp_3" skin="001" animation="Swim" layer="Actors"/>
class RigRenderer final : public Renderer, public Rig {
public:
    static void Describe(Fields<RigRenderer>& fields);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Fills the figure's shape with the colour, for a silhouette.
    void SetFlat(bool flat) { _flat = flat; }

    /// Bone 0 is the root.
    Vec2 BoneWorldPosition(size_t bone = 0) const { return GetNode().LocalToWorld(BonePosition(bone)); }
    Rect Bounds() const override { return GetNode().ToWorld().Bounds(PoseBounds()); }
    void Draw(DrawQueue& queue) override;
    void PrepareDraw(const DrawQueue& queue) override { PreparePose(queue, GetNode().ToWorld(), _flat); }
    bool DrawsAlone() const override { return true; }
    void Prefetch(int step) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Abandon(); }

    Color _color;
    bool _flat = false;
};

} // namespace engine
