/*
 * Keeps the surface's size and density, which Set replaces and the other functions read.
 */
#include "engine/render/Screen.h"

namespace engine::Screen {
namespace {

constexpr float POINTS_PER_INCH = 96;

Vec2 currentSize{1280, 720};
float currentDensity = 1;

} // namespace

Vec2 Size() {
    return currentSize;
}

Rect Bounds() {
    return {{0, 0}, currentSize};
}

float Density() {
    return currentDensity;
}

float DotsPerInch() {
    return POINTS_PER_INCH * currentDensity;
}

void Set(Vec2 size, float density) {
    // Neither side falls below 1, so 0 x 0 is kept as 1 x 1.
    currentSize = glm::max(size, Vec2(1));
    currentDensity = density;
}

} // namespace engine::Screen
