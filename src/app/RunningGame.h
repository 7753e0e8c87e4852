#pragma once

#include "engine/render/Application.h"
#include "server/LocalServer.h"

namespace app {

/// What differs between one run of the game and another.
struct GameOptions {
    /// Empty for the usual place, under $XDG_DATA_HOME.
    std::filesystem::path dataDir{};
    /// Empty to start the local server inside the game.
    std::string serverUrl{};
    engine::Vec2Int size{1280, 720};
    /// No window, for the driver and for tests.
    bool offscreen = false;
};

/// Everything that makes up a game. The members end in the reverse of their order here, and then the
/// files that are still being written in the background reach the disk, before the game is gone.
struct RunningGame {
    RunningGame() = default;
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame();

    /// Null when the game uses another server.
    std::unique_ptr<server::LocalServer> localServer;
    std::unique_ptr<engine::Application> application;
};

/// Puts a game together, ready for its first frame. Every program that runs the game starts it here.
std::unique_ptr<RunningGame> AssembleGame(const GameOptions& options);

/// Reads "1280x720". Throws `std::invalid_argument` for anything that is not a usable size.
engine::Vec2Int ParseWindowSize(std::string_view text);

} // namespace app
