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

/// Thrown, with words for the player, when the data folder cannot hold the game's files: it cannot be
/// written to, or its disk has no room left.
class UnusableFolder final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Room that a game needs on the disk to save: its copies on the device and the server's store.
constexpr uintmax_t ROOM_TO_SAVE = 4u << 20;

/// Whether the disk of the folder has the room that a save needs. True when that cannot be told.
bool HasRoomToSave(const std::filesystem::path& folder, uintmax_t roomNeeded = ROOM_TO_SAVE);

/// Keeps the data folder to this copy of the game for as long as it runs. A second copy would save over
/// the first one's progress, so it is refused before it reads or writes anything; so is a folder that
/// cannot be written or lies on a full disk, where every save would fail. Claiming again from the same
/// process, as a relaunch does, is allowed.
void ClaimDataFolder(const std::filesystem::path& folder, uintmax_t roomNeeded = ROOM_TO_SAVE);

/// Closing the window loses the focus, which starts a save; this lets the game run on for a few
/// seconds more, until that save has reached the server or the device.
void FinishSavingOnClose(engine::Application& application);

} // namespace login
