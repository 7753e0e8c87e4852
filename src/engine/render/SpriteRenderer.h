#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class Material {
    Default,
    /// Adds light: for glows and sunbeams.
    Additive,
    /// The sprite's shape, filled with the colour.
    Flat,
    /// Bends to and fro about the pivot, like weed in a current.
    Sway,
    /// Can be cross-faded to a second sprite; see `SetSwap`.
    SwappableSprite,
};

/// Draws a sprite in the world, with its pivot on the node.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    /// May be null, and then nothing is drawn.
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    /// Stretches the sprite to a size in world units, keeping its border if it has one.
    void SetSize(std::optional<Vec2> size) { _size = size; }
    Material GetMaterial() const { return _material; }
    void SetMaterial(Material material) { _material = material; }

    /// With the `SwappableSprite` material: 0 shows the renderer's own sprite and 1 shows `sprite`, which
    /// takes the place of the own sprite, stretched to its rectangle.
    void SetSwap(SpritePtr sprite, float percent);
    const SpritePtr& SwappedSprite() const { return _swappedSprite; }
    float SwapPercent() const { return _swapPercent; }

    Rect Bounds() const override;
    void Draw(DrawQueue& queue) override;

private:
    Affine FlippedTransform() const;
    Rect RectOf(const Sprite& sprite) const;
    void DrawPlain(DrawQueue& queue, const Sprite& sprite, float opacity, const Rect& rect) const;
    void DrawSwaying(DrawQueue& queue) const;

    SpritePtr _sprite;
    Color _color;
    bool _flipX = false;
    bool _flipY = false;
    std::optional<Vec2> _size;
    Material _material = Material::Default;
    /// How far the tip swings, as a share of its distance from the pivot.
    float _sway = 0.07f;
    float _swayPeriod = 4;
    SpritePtr _swappedSprite;
    float _swapPercent = 0;
};

} // namespace engine
