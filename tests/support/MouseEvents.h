#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>

/// Hands the input one event of the left mouse button or of the mouse's moving, as a window would send it:
/// `type` is the window's event type, and `point` screen pixels from the bottom left, cut to whole pixels.
void SendMouse(uint32_t type, engine::Vec2 point);
