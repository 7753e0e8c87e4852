/*
 * Cairo draws directly into the bitmap's memory, and the words it leaves there are then turned
 * into `Pixel` bytes in place.
 */
#include "engine/render/Cairo.h"

#include "engine/render/Handle.h"

#include <cstring>

namespace engine {
namespace {

/// Cairo's pixels are native ARGB words whose colour is already multiplied by alpha.
Pixel FromCairo(uint32_t word) {
    const uint32_t alpha = word >> 24;
    const auto channel = [&](int shift) {
        const uint32_t value = (word >> shift) & 0xFF;
        // Undoes the multiplication, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128
        // = 128.
        return static_cast<uint8_t>(alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha));
    };
    // Zero alpha is handled apart, because `channel` would divide by it.
    return alpha == 0 ? Pixel{} : Pixel{channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

} // namespace

Bitmap PaintWithCairo(Vec2Int pixels, Vec2 extent, const std::function<void(cairo_t*)>& paint) {
    Bitmap bitmap(pixels);
    {
        // The block releases the context, then the surface, before the pixels are converted under
        // them.
        const Handle<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(bitmap.Data()), CAIRO_FORMAT_ARGB32, pixels.x, pixels.y,
            pixels.x * static_cast<int>(sizeof(Pixel))));
        const Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        // An extent of 2 by 1 on 200 by 100 pixels gives 100 pixels a unit.
        const Vec2 scale = Vec2(pixels) / extent;
        cairo_scale(cairo.get(), scale.x, scale.y);
        paint(cairo.get());
        cairo_surface_flush(surface.get());
    }
    for (Pixel& pixel : std::span(bitmap.Data(), static_cast<size_t>(pixels.x) * pixels.y)) {
        uint32_t word = 0;
        std::memcpy(&word, &pixel, sizeof word);
        pixel = FromCairo(word);
    }
    return bitmap;
}

} // namespace engine
