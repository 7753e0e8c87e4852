#pragma once

#include <filesystem>

/// Where the game keeps things. Asking for a folder does not make it.
namespace engine::Paths {

/// Saves and settings: $XDG_DATA_HOME/reedmere, unless it has been moved.
std::filesystem::path Data();
/// Moves the data folder. An empty path moves it back.
void SetData(const std::filesystem::path& folder);

/// What can be made again: $XDG_CACHE_HOME/reedmere.
std::filesystem::path Cache();

/// What the user's programs share, whatever their data folders: $XDG_CONFIG_HOME/reedmere.
std::filesystem::path Config();

} // namespace engine::Paths
