#pragma once

#include "extensions/Prelude.h"

namespace guidance {
using namespace extensions;
} // namespace guidance
