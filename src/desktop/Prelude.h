#pragma once

#include "game/Prelude.h"

namespace desktop {
using namespace game;
} // namespace desktop
