#pragma once

#include "game/Prelude.h"

namespace game {

class CameraController;

/// Moves a panel that stands in the middle of the screen over the pond, such as the one that clears a
/// decoration's spot, out of the way of the guide's panel while that shows over it: below it when the guide
/// stands at the top, above it when she stands at the foot, as far as the screen allows, and back to its own
/// place once she has gone. On a small screen the guide's words would otherwise hide its close button.
class MakesWayForGuide final : public Component {
public:
    static void Describe(Fields<MakesWayForGuide>&) {}

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;

    Ref<CameraController> _cameraController;
    /// Where the scene put it.
    Vec2 _ownPlace{};
};

} // namespace game
