#pragma once

#include "login/Prelude.h"

namespace engine {
class Application;
}

namespace login {

/// Thrown when another copy of the game is using the same data folder.
class AlreadyRunning final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Keeps the data folder to this copy of the game for as long as it runs. A second copy would save over
/// the first one's progress, so it is refused before it reads or writes anything. Claiming again from
/// the same process, as a relaunch does, is allowed.
void ClaimDataFolder(const std::filesystem::path& folder);

/// Closing the window loses the focus, which starts a save; this lets the game run on for a few
/// seconds more, until that save has reached the server or the device.
void FinishSavingOnClose(engine::Application& application);

} // namespace login
