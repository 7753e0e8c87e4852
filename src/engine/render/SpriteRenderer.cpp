/*
 * Queues a sprite as a plain quad, as a sliced one when a size is set, or as a swaying mesh, with
 * a second sprite over it during a swap. Draw picks the path by material. The paths and Bounds
 * share FlippedTransform for the place and RectOf for the extent, so Bounds covers the picture at
 * rest, without its sway.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawQueue.h"

#include <numbers>

namespace engine {
namespace {

const RegisterComponent<SpriteRenderer> REGISTERED;

constexpr size_t SWAY_ROWS = 8;
/// In radians: how far the tip trails the root, and how much neighbours a unit apart differ.
constexpr float SWAY_LAG = 1.6f;
constexpr float SWAY_PHASE_PER_UNIT = 0.9f;

// Vertices come in pairs, left then right, one pair to a row edge, so quad n uses 2n to 2n + 3:
// quad 1 gives 2, 3, 5, 2, 5, 4.
constexpr auto STRIP_INDICES = [] {
    std::array<uint16_t, SWAY_ROWS * 6> indices{};
    constexpr std::array<size_t, 6> QUAD{0, 1, 3, 0, 3, 2};
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint16_t>(i / 6 * 2 + QUAD[i % 6]);
    }
    return indices;
}();

} // namespace

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Include<Renderer>();
    fields.Optional("sprite", &SpriteRenderer::_sprite);
    fields.Optional("color", &SpriteRenderer::_color);
    fields.Optional("flipX", &SpriteRenderer::_flipX);
    fields.Optional("flipY", &SpriteRenderer::_flipY);
    fields.Optional("size", &SpriteRenderer::_size);
    fields.Optional("material", &SpriteRenderer::_material);
    fields.Optional("sway", &SpriteRenderer::_sway);
    fields.Optional("swayPeriod", &SpriteRenderer::_swayPeriod);
}

void SpriteRenderer::SetSwap(SpritePtr sprite, float percent) {
    _swappedSprite = std::move(sprite);
    _swapPercent = Clamp01(percent);
}

Rect SpriteRenderer::Bounds() const {
    return _sprite ? FlippedTransform().Bounds(RectOf(*_sprite)) : Renderer::Bounds();
}

void SpriteRenderer::Draw(DrawQueue& queue) {
    // Stays 0 unless the material swaps and there is a second sprite, which leaves the first at
    // full opacity. At 0.5 the first is drawn at 0.875 and the second at 0.5.
    const float swap = _material == Material::SwappableSprite && _swappedSprite ? _swapPercent : 0;
    if (_sprite && _material == Material::Sway) {
        DrawSwaying(queue);
    } else if (_sprite) {
        // The lower sprite lingers, or the background would show through the middle of a cross-fade.
        DrawPlain(queue, *_sprite, 1 - swap * swap * swap, RectOf(*_sprite));
    }
    if (swap > 0) {
        // A swap changes the picture and not the place: the second sprite, whole, covers the quad of the
        // first, whatever its own size and pivot.
        DrawPlain(queue, *_swappedSprite, swap, RectOf(_sprite ? *_sprite : *_swappedSprite));
    }
}

Affine SpriteRenderer::FlippedTransform() const {
    Affine transform = GetNode().ToWorld();
    // Negating an axis mirrors the picture about its pivot, not its middle, so an off-centre
    // sprite changes sides.
    transform.x *= _flipX ? -1.0f : 1.0f;
    transform.y *= _flipY ? -1.0f : 1.0f;
    return transform;
}

Rect SpriteRenderer::RectOf(const Sprite& sprite) const {
    // A set size replaces the sprite's own, and the pivot stays on the node: 2 x 1 with pivot
    // (0.5, 0) spans (-1, 0) to (1, 1).
    return _size ? Rect{-sprite.Pivot() * *_size, (1.0f - sprite.Pivot()) * *_size} : sprite.Bounds();
}

void SpriteRenderer::DrawPlain(DrawQueue& queue, const Sprite& sprite, float opacity,
                               const Rect& rect) const {
    const Paint paint{.tint = _color.WithAlpha(_color.a * opacity),
                      .blend = _material == Material::Additive ? Blend::Additive : Blend::Alpha,
                      .flat = _material == Material::Flat};
    if (_size) {
        queue.AddSliced(sprite, FlippedTransform(), rect, paint, 1 / PIXELS_PER_UNIT);
    } else {
        queue.AddSprite(sprite, FlippedTransform(), rect, paint);
    }
}

void SpriteRenderer::DrawSwaying(DrawQueue& queue) const {
    const Affine transform = FlippedTransform();
    const Rect rect = RectOf(*_sprite);
    const float reach = std::max(std::abs(rect.min.y), std::abs(rect.max.y));
    // Cut down to a fraction of a turn while still a double, because a float of a long running
    // time would make the sway jerky. A period of 0 holds the phase still.
    const double turns = _swayPeriod > 0 ? std::fmod(Time::Now() / _swayPeriod, 1) : 0;
    const float phase =
        static_cast<float>(turns * 2 * std::numbers::pi) + transform.origin.x * SWAY_PHASE_PER_UNIT;

    std::array<MeshVertex, 2 * (SWAY_ROWS + 1)> strip;
    for (size_t row = 0; row <= SWAY_ROWS; ++row) {
        const float v = static_cast<float>(row) / SWAY_ROWS;
        const float y = Lerp(rect.min.y, rect.max.y, v);
        // The share of the way from the pivot's height to the farthest edge. Squared below, it
        // keeps the pivot's row in place and bends the tip most: halfway along, the swing is a
        // quarter of the full one.
        const float along = InverseLerp(0, reach, std::abs(y));
        const float shift = _sway * reach * along * along * std::sin(phase - along * SWAY_LAG);
        strip[2 * row] = {{rect.min.x + shift, y}, {0, v}};
        strip[2 * row + 1] = {{rect.max.x + shift, y}, {1, v}};
    }
    // The last argument is the sprite's scale in units per art pixel, 0.01 when no size is set.
    queue.AddMesh(*_sprite, transform, strip, STRIP_INDICES, {.tint = _color},
                  rect.Height() / _sprite->Size().y);
}

} // namespace engine
