#pragma once

#include "engine/Core.h"

namespace extensions {
using namespace engine;
} // namespace extensions
