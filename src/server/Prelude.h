#pragma once

#include "engine/Core.h"

namespace server {
using namespace engine;
} // namespace server
