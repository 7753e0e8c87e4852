#pragma once

#include "engine/render/Bitmap.h"

#include <cairo.h>

#include <functional>

namespace engine {

/// Runs `paint` on a clear canvas of `pixels`, scaled so that it measures `extent`, with y down.
Bitmap PaintWithCairo(Vec2Int pixels, Vec2 extent, const std::function<void(cairo_t*)>& paint);

} // namespace engine
