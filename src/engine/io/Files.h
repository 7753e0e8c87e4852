#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The player's files. Failures are thrown as `std::filesystem::filesystem_error`. Any thread may call these.
namespace engine::Files {

/// Nothing when there is no such file. One that exists and cannot be read throws.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Replaces a file whole or not at all, and returns once it is on disk. It is for its owner only, as
/// is any folder that has to be made.
void Write(const std::filesystem::path& file, std::string_view contents);

/// Makes a folder and its missing parents, for their owner only.
void CreateFolder(const std::filesystem::path& folder);

/// Moves a damaged file out of the way, to a free name that ends in ".damaged-N". Never throws; false
/// when there is no file or it cannot be moved.
bool SetAside(const std::filesystem::path& file);

} // namespace engine::Files
