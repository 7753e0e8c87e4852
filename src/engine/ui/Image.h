#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where a partly filled image starts. The radial ones start at twelve o'clock.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

/// A sprite stretched over the node's rectangle, as nine slices when the sprite has a border. Without a
/// sprite it draws nothing.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& fields);
    Image() : Graphic(true) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    /// Shown in place of the sprite until it is set to null again.
    void SetOverrideSprite(SpritePtr sprite) { _overrideSprite = std::move(sprite); }
    /// Gives the node the size at which the sprite was drawn.
    void SetNativeSize();
    void SetKeepAspect(bool keep) { _keepAspect = keep; }
    /// A flat image shows only the sprite's shape, in the image's colour.
    void SetFlat(bool flat) { _flat = flat; }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    /// How far a tiled image is scrolled, in tiles.
    Vec2 TileOffset() const { return _tileOffset; }
    void SetTileOffset(Vec2 offset) { _tileOffset = offset; }
    void SetShadow(Color color, Vec2 offset);

    void Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) override;
    bool CanLinger() const override { return true; }
    /// The part of `rect` that the sprite is drawn in; empty without a sprite.
    Rect DrawnRect(const Rect& rect) const;

private:
    const SpritePtr& Shown() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void DrawOnce(DrawQueue& queue, const Affine& transform, const Rect& rect, const Paint& paint) const;
    void DrawTiles(DrawQueue& queue, const Affine& transform, const Rect& rect, const Paint& paint) const;
    void DrawSector(DrawQueue& queue, const Affine& transform, const Rect& rect, const Paint& paint) const;

    SpritePtr _sprite;
    SpritePtr _overrideSprite;
    bool _keepAspect = false;
    bool _flat = false;
    Blend _blend = Blend::Alpha;
    FillFrom _fillFrom = FillFrom::Left;
    float _fillAmount = 1;
    bool _tiled = false;
    Vec2 _tileOffset{};
    /// A factor on the size of the tiles, or on the thickness of the border.
    float _artScale = 1;
    Color _shadowColor = Color::Clear();
    Vec2 _shadowOffset{0, -5};
};

} // namespace engine
