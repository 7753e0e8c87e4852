#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Red, green, blue and straight alpha, a byte each.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color) {
        const auto byte = [](float value) {
            return static_cast<uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, stored from the top row down.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Vec2Int size, Pixel fill = {});

    /// Reads the bytes of a PNG or JPEG file. Anything else, or anything absurdly large, gives nothing.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    std::string EncodePng() const;

    Vec2Int Size() const { return _size; }
    /// Counted from the top left. Throws outside the picture.
    Pixel& At(int x, int y);
    Pixel At(int x, int y) const;
    Pixel* Data() { return _pixels.data(); }
    const Pixel* Data() const { return _pixels.data(); }

    /// A smoothly resampled copy.
    Bitmap Scaled(Vec2Int size) const;

private:
    size_t IndexOf(int x, int y) const;

    Vec2Int _size{};
    std::vector<Pixel> _pixels;
};

} // namespace engine
