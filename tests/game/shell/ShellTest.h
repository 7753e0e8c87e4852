#pragma once

#include "support/PlatformTest.h"

/// The program's services as the first scene binds them, over a real server, with a login that signs a new
/// guest in without asking. Nothing has started the game yet.
class ShellTest : public PlatformTest {
protected:
    ShellTest();

    /// The player's choices on the screen, by the name of the screen's scene and of the button.
    void Press(const std::string& scene, const std::string& button);
};
