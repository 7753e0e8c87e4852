#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/DisplayList.h"

namespace engine {

/// Pops its node in whenever it is shown, and eases it out when it is hidden or destroyed.
///
/// Both are only a matter of drawing. The node can be pressed from its first frame and is gone the moment
/// that code hides it; what fades away is a picture of its last frame.
class Entrance final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<Entrance>& fields);

    void Modify(DisplayState& state) const override;
    /// Pops the node in again from the start, as for a node that was kept unseen while it was first shown.
    void Replay() { _progress = 0; }
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

private:
    void OnEnable() override;
    void Update() override;

    /// The size that it grows from and shrinks to; 1 only fades.
    float _startScale = 0.8f;
    float _duration = 0.25f;
    float _progress = 0;
    Ref<Node> _afterimage;
};

} // namespace engine
