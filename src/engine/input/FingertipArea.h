#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"

namespace engine {

class Collider;

/// Lets a thing of the world that is drawn small, or seen from far away, be pressed with a fingertip: a
/// press that lands within a fingertip's box around the collider of its node counts as a press on it. A
/// collider that is larger than that on the screen answers for itself.
class FingertipArea final : public Component, public IHitShape {
public:
    /// The side of a fingertip in design units of the screens: 48 pixels at 1280x720, and as much more or
    /// less as the screens scale.
    static constexpr float FINGERTIP = 72;

    static void Describe(Fields<FingertipArea>&) {}
    /// In screen pixels, for the screen as it is now.
    static float FingertipPixels();

    bool Contains(Vec2 worldPoint) const override;
    const Component* HitComponent() const override { return this; }
    /// The box that presses land in, in the world: the collider's, grown to a fingertip where it is smaller.
    Rect PressArea() const;

private:
    void OnCreated() override;

    Ref<Collider> _collider;
};

} // namespace engine
