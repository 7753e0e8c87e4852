#pragma once

#include "foundation/Prelude.h"

namespace platform {
using namespace foundation;
} // namespace platform
