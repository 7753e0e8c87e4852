#pragma once

#include "engine/math/Geometry.h"

/// The surface that the game is drawn on. Its origin is at the bottom left, and its unit is one real
/// pixel, also on a high-density display.
namespace engine::Screen {

/// 1280 x 720 until it is set.
Vec2 Size();
Rect Bounds();
/// Real pixels per point of the window system: 2 on a typical high-density display.
float Density();
float DotsPerInch();

/// The application keeps this up to date; a test without one may call it.
void Set(Vec2 size, float density = 1);

} // namespace engine::Screen
