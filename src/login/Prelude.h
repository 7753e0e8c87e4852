#pragma once

#include "platform/Prelude.h"

namespace login {
using namespace platform;
} // namespace login
