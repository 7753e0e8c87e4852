/*
 * Draws a sprite in a rectangle, whole or partly filled, stretched, sliced or tiled. Draw settles
 * the area and colour and runs DrawOnce for the shadow and then for the picture, so that both have
 * the same shape. DrawOnce tries the cases in order: a partial circular fill comes before tiling,
 * and tiling before the sprite's border.
 */
#include "engine/ui/Image.h"

namespace engine {
namespace {

const RegisterComponent<Image> REGISTERED;

/// The part of a rectangle between two corners that are given as fractions of it.
Rect PartOf(const Rect& rect, const Rect& fractions) {
    return {rect.min + rect.Size() * fractions.min, rect.min + rect.Size() * fractions.max};
}

Rect FilledFractions(FillFrom from, float amount) {
    switch (from) {
    case FillFrom::Right: return {{1 - amount, 0}, {1, 1}};
    case FillFrom::Bottom: return {{0, 0}, {1, amount}};
    case FillFrom::Top: return {{0, 1 - amount}, {1, 1}};
    // The circular directions also end here, but only with a full amount, which gives the whole
    // rectangle.
    default: return {{0, 0}, {amount, 1}};
    }
}

Rect FitInside(const Rect& rect, Vec2 size) {
    // The smaller ratio is the one that fits both ways: a sprite of 100 by 50 in a square of 200
    // has ratios 2 and 4, and becomes 200 by 100.
    const Vec2 ratio = rect.Size() / size;
    return Rect::FromCentre(rect.Centre(), size * std::min(ratio.x, ratio.y));
}

} // namespace

void Image::Describe(Fields<Image>& fields) {
    fields.Include<Graphic>();
    fields.Optional("sprite", &Image::_sprite);
    fields.Optional("keepAspect", &Image::_keepAspect);
    fields.Optional("flat", &Image::_flat);
    fields.Optional("blend", &Image::_blend);
    fields.Optional("fillFrom", &Image::_fillFrom);
    fields.Optional("fillAmount", &Image::_fillAmount);
    fields.Optional("tiled", &Image::_tiled);
    fields.Optional("tileOffset", &Image::_tileOffset);
    fields.Optional("artScale", &Image::_artScale);
    fields.Optional("shadowColor", &Image::_shadowColor);
    fields.Optional("shadowOffset", &Image::_shadowOffset);
}

void Image::SetNativeSize() {
    if (_sprite)
        GetNode().SetSize(_sprite->Size());
}

void Image::SetShadow(Color color, Vec2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!Shown() || _fillAmount <= 0 || Alpha() <= 0)
        return {};
    // The fill is not taken off here, because DrawOnce takes its fractions from the whole area.
    return _keepAspect ? FitInside(rect, Shown()->Size()) : rect;
}

void Image::Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) {
    if (!Shown() || rect.IsEmpty() || _fillAmount <= 0 || Alpha() <= 0)
        return;
    const Rect area = DrawnRect(rect);
    const Color color = tint * GetColor();
    // The shadow goes first to lie beneath, and its alpha is multiplied by the picture's so that
    // they fade together. Its offset is applied before `transform`, and so scales and turns with
    // the node.
    if (_shadowColor.a > 0) {
        DrawOnce(queue, transform * Affine{.origin = _shadowOffset}, area,
                 {.tint = _shadowColor.WithAlpha(_shadowColor.a * color.a), .flat = true});
    }
    DrawOnce(queue, transform, area, {color, _blend, _flat});
}

void Image::DrawOnce(DrawQueue& queue, const Affine& transform, const Rect& rect, const Paint& paint) const {
    if (_fillAmount < 1 && (_fillFrom == FillFrom::Clockwise || _fillFrom == FillFrom::Anticlockwise))
        return DrawSector(queue, transform, rect, paint);

    // A sliced sprite is shortened and not cut, so that a bar keeps its round end.
    const Rect filled = FilledFractions(_fillFrom, Clamp01(_fillAmount));
    if (_tiled)
        DrawTiles(queue, transform, PartOf(rect, filled), paint);
    else if (Shown()->Border().IsEmpty())
        queue.AddSprite(*Shown(), transform, PartOf(rect, filled), paint, filled);
    else
        queue.AddSliced(*Shown(), transform, PartOf(rect, filled), paint, _artScale);
}

void Image::DrawTiles(DrawQueue& queue, const Affine& transform, const Rect& rect, const Paint& paint) const {
    // A tile is at least 1 wide and high, which keeps the divisions below from zero and bounds the
    // number of tiles.
    const Vec2 size = glm::max(Shown()->Size() * _artScale, 1.0f);
    // Only the fraction of the offset counts, so the first tile starts less than one tile before
    // the corner: an offset of 1.25 with tiles of 40 starts 10 before it.
    const Vec2 start = rect.min - glm::fract(_tileOffset) * size;
    const Vec2Int count = glm::ceil((rect.max - start) / size);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vec2 corner = start + Vec2(column, row) * size;
            // A tile at the edge is cut, and its picture by the same fractions, so that it is not
            // squeezed: one that starts 10 of 40 too early is shown from 0.25 on.
            const Rect shown = rect.Intersection({corner, corner + size});
            queue.AddSprite(*Shown(), transform, shown, paint,
                            {(shown.min - corner) / size, (shown.max - corner) / size});
        }
    }
}

void Image::DrawSector(DrawQueue& queue, const Affine& transform, const Rect& rect,
                       const Paint& paint) const {
    constexpr float EIGHTH = 45;
    const float sweep = 360 * _fillAmount;
    const float turn = _fillFrom == FillFrom::Clockwise ? -1 : 1;

    // A fan from the middle to the rim, with a spoke at each corner that it passes.
    std::vector<MeshVertex> vertices{{rect.Centre(), {0.5f, 0.5f}}};
    std::vector<uint16_t> indices;
    // An amount of 0.3 sweeps 108 degrees, and 108 / 45 rounds up to 3, so the spokes stand at 0,
    // 45, 90 and, held back by the min, 108.
    for (uint16_t spoke = 0; spoke <= CeilToInt(sweep / EIGHTH); ++spoke) {
        const Vec2 direction = Rotated({0, 1}, turn * std::min(spoke * EIGHTH, sweep));
        // Dividing by the larger component moves the point from a circle out to the square's rim:
        // the diagonal (0.71, 0.71) becomes (1, 1), and so the corner.
        const Vec2 uv = 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
        vertices.push_back({rect.min + rect.Size() * uv, uv});
        // The centre is vertex 0, so a spoke's own vertex is `spoke + 1`; each spoke after the
        // first closes a triangle with the one before.
        if (spoke > 0)
            indices.insert(indices.end(), {0, spoke, static_cast<uint16_t>(spoke + 1)});
    }
    queue.AddMesh(*Shown(), transform, vertices, indices, paint, rect.Width() / Shown()->Size().x);
}

} // namespace engine
