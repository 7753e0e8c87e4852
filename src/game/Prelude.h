#pragma once

#include "guidance/Prelude.h"
#include "login/Prelude.h"

namespace game {
using namespace guidance;
using namespace login;
} // namespace game
