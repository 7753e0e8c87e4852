/*
 * Builds sprites from a key, a shape and a painter, and reads them from content by key.
 * Construction stores the painter without calling it; Render runs it.
 */
#include "engine/render/Sprite.h"

#include "engine/data/Fields.h"
#include "engine/render/Sprites.h"

namespace engine {

Sprite::Sprite(std::string key, const Shape& shape, Painter painter, PaintsOn paintsOn)
    : _key(std::move(key)),
      _shape(shape),
      _painter(std::make_shared<const Painter>(std::move(painter))),
      _paintsOn(paintsOn) {
    // Written as a negation so that a NaN side is refused along with zero and negative ones.
    if (!(shape.size.x > 0 && shape.size.y > 0)) {
        throw std::invalid_argument(fmt::format("sprite \"{}\" has no size", _key));
    }
}

SpritePtr Sprite::FromBitmap(std::string key, Bitmap bitmap, Vec2 pivot) {
    // The size is read here, before the bitmap moves into the painter.
    const Shape shape{.size = bitmap.Size(), .pivot = pivot, .maxDensity = 1};
    return std::make_shared<Sprite>(
        std::move(key), shape, [bitmap = std::move(bitmap)](Vec2Int size) { return bitmap.Scaled(size); },
        PaintsOn::AnyThread);
}

const SpritePtr& Sprite::White() {
    static const SpritePtr white = std::make_shared<Sprite>(
        "White", Shape{.size = Vec2(PIXELS_PER_UNIT), .maxDensity = 1 / PIXELS_PER_UNIT},
        [](Vec2Int size) { return Bitmap(size, {255, 255, 255, 255}); });
    return white;
}

std::string Sprite::Name() const {
    // Without a slash, npos + 1 wraps to 0 and the whole key is the name; "A/B/C" gives "C".
    return _key.substr(_key.rfind('/') + 1);
}

void Codec<SpritePtr>::Read(const Json& json, SpritePtr& value, Reader& reader) {
    const std::string key = reader.Text(json);
    value = Sprites::Find(key);
    if (!value && !key.empty()) {
        reader.Fail(json, fmt::format("unknown sprite \"{}\"", key));
    }
}

} // namespace engine
