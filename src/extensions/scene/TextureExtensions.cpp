/*
 * Resizes a bitmap or an area of one. The other public functions lead to CopyAndScaleArea, which
 * samples straight into the final size for Point, and otherwise copies the area at its own size
 * and leaves the resizing to Bitmap::Scaled.
 */
#include "extensions/scene/TextureExtensions.h"

namespace extensions {

using namespace engine;

namespace {

/// Gives each new pixel the colour of the source pixel under its centre.
Bitmap SampleNearest(const Bitmap& src, Vec2Int size, const Rect& area) {
    Bitmap result(size);
    const Vec2 step = area.Size() / Vec2(size);
    // The area counts from the bottom and rows count from the top: in a source 100 high, an area
    // that reaches up to 80 starts at row 20.
    const float top = static_cast<float>(src.Size().y) - area.max.y;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // The half aims at the middle of the new pixel: four columns shrunk to two give a step
            // of 2 and read columns 1 and 3.
            const int column = FloorToInt(area.min.x + (x + 0.5) * step.x);
            const int row = FloorToInt(top + (y + 0.5) * step.y);
            if (column >= 0 && column < src.Size().x && row >= 0 && row < src.Size().y)
                result.At(x, y) = src.At(column, row);
        }
    }
    return result;
}

} // namespace

Bitmap CopyAndScale(const Bitmap& src, int width, int height, FilterMode mode) {
    return CopyAndScaleArea(src, width, height, {{0, 0}, src.Size()}, mode);
}

Bitmap CopyAndScaleArea(const Bitmap& src, int width, int height, const Rect& sourceRect, FilterMode mode) {
    if (mode == FilterMode::Point)
        return SampleNearest(src, {width, height}, sourceRect);
    // Rounding up keeps a partly covered last pixel: a width of 10.4 is copied into 11 columns.
    const Vec2Int areaSize{CeilToInt(sourceRect.Width()), CeilToInt(sourceRect.Height())};
    return SampleNearest(src, areaSize, sourceRect).Scaled({width, height});
}

void Scale(Bitmap& src, int width, int height, FilterMode mode) {
    src = CopyAndScale(src, width, height, mode);
}

} // namespace extensions
