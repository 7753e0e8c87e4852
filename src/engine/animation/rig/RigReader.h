#pragma once

#include "engine/animation/rig/RigData.h"

#include <filesystem>

namespace engine {

/// Reads a rig file, and cuts each skin's pictures into meshes. Throws `ContentError`.
RigData ReadRig(const std::filesystem::path& file);

} // namespace engine
