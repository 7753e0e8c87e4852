#pragma once

#include "engine/render/Bitmap.h"

namespace extensions {

enum class FilterMode { Point, Bilinear };

engine::Bitmap CopyAndScale(const engine::Bitmap& src, int width, int height,
                            FilterMode mode = FilterMode::Bilinear);
/// The area is in pixels from the bottom left. Whatever of it lies outside the source is transparent.
engine::Bitmap CopyAndScaleArea(const engine::Bitmap& src, int width, int height,
                                const engine::Rect& sourceRect, FilterMode mode = FilterMode::Bilinear);
/// Scales in place.
void Scale(engine::Bitmap& src, int width, int height, FilterMode mode = FilterMode::Bilinear);

} // namespace extensions
