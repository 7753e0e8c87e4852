#pragma once

#include <string_view>

namespace foundation {

/// Whether a download may be stored as NAME.EXTENSION in the data folder. The names come from a server, so
/// they may hold only letters, digits, "_" and "-", and may not be those of the game's own files.
bool IsSafeContentName(std::string_view name, std::string_view extension = "json");

} // namespace foundation
