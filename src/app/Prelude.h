#pragma once

#include "desktop/Prelude.h"

namespace app {
using namespace desktop;
} // namespace app
