#pragma once

#include "game/Prelude.h"

namespace game {

/// The arrow that a thing of the pond raises over itself while it asks for a tap, as an egg that is ready or
/// a chest that waits to be opened does. It stands on a child of the thing, at the thing's foot, and bobs a
/// little above the height at which the scene put it. The camera keeps the things that raise one clear of
/// the HUD where it can, so that what a player is asked to press can be seen and pressed.
class RaisedArrow final : public Component {
public:
    static void Describe(Fields<RaisedArrow>&) {}
    RaisedArrow();
    ~RaisedArrow() override;

    /// Every arrow that is raised now, in no particular order.
    static std::vector<Ref<RaisedArrow>> Raised();
    /// Where the arrows raised now are drawn, in world units, each over the whole height of its bob, so
    /// that what keeps clear of one does not dodge about as it bobs, and with the thing beneath it that is
    /// to be pressed, as `WorldArea` has it and as far as the thing is pressed. Worked out once a frame, as
    /// each tip over the pond asks.
    static const std::vector<Rect>& DrawnAreas();
    /// One arrow's part of `DrawnAreas`; nothing while it draws nothing.
    std::optional<Rect> AreaWithThing();
    /// What a press on the thing and a look at its arrow need, in world units: from the thing's foot up to
    /// the arrow, as wide as a thing of the pond with its arrow.
    Rect WorldArea() const;

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    std::optional<Rect> DrawnArea();

    /// How far above the thing's foot the arrow rests, before it bobs.
    float _restHeight = 0;
    /// How far above its rest it has been seen to bob, in the units of its node.
    float _bob = 0;
};

} // namespace game
