#pragma once

#include "extensions/Prelude.h"

namespace foundation {
using namespace extensions;
} // namespace foundation
