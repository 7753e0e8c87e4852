#pragma once

#include "login/Prelude.h"

namespace engine {
class Application;
}

namespace login {

class PersistenceManager;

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

/// Runs frames with `step` until the save that the loss of the focus began has reached the server or the
/// device: for at most three seconds of frames, and, in a game that keeps time with the wall, while no
/// answer keeps it waiting for three seconds of real time. Between frames it waits for the save's answers
/// and files, so that the save takes as many frames on a slow machine as on a fast one.
void FinishSaving(const Ref<PersistenceManager>& persistence, const std::function<void()>& step);

/// Closing the window loses the focus, which starts a save; this lets the game run on a little, as
/// `FinishSaving` does, until that save has reached the server or the device.
void FinishSavingOnClose(engine::Application& application);

} // namespace login
