#pragma once

#include "game/world/WorldTest.h"

namespace game {

/// The pond's rules with what the HUD's screens stand on: the scene loader, the navigation, the back
/// button and the sprite catalogues. Bind the screens, then `StartWorld`.
class HudTest : public WorldTest {
protected:
    HudTest();

    /// Escape, as the player presses it.
    void PressBack();
};

} // namespace game
