/*
 * Fits a text into a box and draws it, doing the costly work only when something asks for it. The
 * setters drop what their change made stale, `Shaped` rebuilds the lines, and `Fitted` picks the
 * size and wraps to the box. The same shaped text serves for measuring and for drawing, so whoever
 * wraps it differently must clear `_fittedSize`. `ShapedToBox` carries positions from the shaped
 * letters to the box, and its inverse carries points back.
 */
#include "engine/render/text/TextLayout.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/text/ShapedText.h"

namespace engine {
namespace {

/// A box that was made as large as the text asked must fit it, whatever rounding did since.
constexpr float SLACK = 0.5f;
constexpr float SIZE_PRECISION = 0.5f;
// Keeps the scale above zero, since widths and offsets are divided by it.
constexpr float SMALLEST_SIZE = 1e-3f;

float ScaleFor(float size) {
    return std::max(size, SMALLEST_SIZE) / Fonts::EM;
}

/// The style without what only changes how the letters are painted.
TextStyle ShapeOf(TextStyle style) {
    // `Draw` reads these anew each time, so a fading colour needs no new shaping.
    style.color = style.outlineColor = style.shadowColor = {};
    style.outlineWidth = 0;
    style.shadowOffset = {};
    return style;
}

RichText Parse(const std::string& text, const TextStyle& style) {
    return style.rich ? RichText::Parse(text, style.size) : RichText::Literal(text);
}

/// Wraps the text as it would be at `size`, and gives the room that it takes then.
Vec2 SetAt(ShapedText& text, float size, std::optional<float> width) {
    const float scale = ScaleFor(size);
    // At size 32 the scale is 0.5, so a width of 200 becomes 400.5: the text is wrapped at its one
    // shaped size, and the width is scaled instead.
    text.WrapAt(width ? std::optional((*width + SLACK * scale) / scale) : std::nullopt);
    return text.Bounds().Size() * scale;
}

bool FitsIn(Vec2 size, const Rect& box) {
    return size.x <= box.Width() + SLACK && size.y <= box.Height() + SLACK;
}

/// The largest value in [low, high] that passes, or `low` if none does.
float LargestThat(const std::function<bool(float)>& passes, float low, float high) {
    if (passes(high)) {
        return high;
    }
    // For a high of 32 the search stops within 0.5, for a high of 10 within 0.2. `low` moves only
    // to values that passed, so the result is one of those or the original `low`. This relies on
    // smaller sizes passing whenever a larger one does.
    const float precision = std::min(SIZE_PRECISION, high / 50);
    while (high - low > precision) {
        const float middle = (low + high) / 2;
        (passes(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

void TextLayout::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _shaped.reset();
    }
}

void TextLayout::SetStyle(const TextStyle& style) {
    if (style != _style && ShapeOf(style) != ShapeOf(_style)) {
        _shaped.reset();
    }
    _style = style;
}

void TextLayout::SetBox(const Rect& box) {
    // A box that merely moves keeps its fitted size, as `ShapedToBox` reads the position afresh.
    if (box.Size() != _box.Size()) {
        _fittedSize.reset();
    }
    _box = box;
}

std::string TextLayout::PlainText() const {
    return Parse(_text, _style).plain;
}

Vec2 TextLayout::PreferredSize(std::optional<float> width) const {
    ShapedText& text = Shaped();
    if (!_style.wrap) {
        width.reset();
    }
    // Layouts ask for the natural size and for the wrapped one in turn, so each is remembered.
    std::optional<Measurement>& known = width ? _wrapped : _natural;
    if (!known || known->width != width) {
        known = {width, SetAt(text, _style.size, width)};
        // Measuring has wrapped the shared text at another width, so `Fitted` must wrap it again.
        // A remembered answer leaves the lines alone.
        _fittedSize.reset();
    }
    return known->size;
}

Rect TextLayout::Bounds() const {
    return ShapedToBox().Bounds(Fitted().Bounds());
}

Rect TextLayout::InkBounds() const {
    std::optional<Rect> ink;
    // The rectangles of letters include the clear margin around their sprites, but no outline.
    for (const ShapedText::Piece& piece : Fitted().Pieces(0))
        ink = ink ? ink->Including(piece.rect) : piece.rect;
    return ink ? ShapedToBox().Bounds(*ink) : Rect{};
}

float TextLayout::FittedSize() const {
    Fitted();
    return *_fittedSize;
}

bool TextLayout::Overflows() const {
    // An empty text still has the height of a line, which must not count as overflowing.
    return !_text.empty() && !FitsIn(Bounds().Size(), _box);
}

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
    return Fitted().LinkAt(ShapedToBox().Inverse().Point(point));
}

Rect TextLayout::CaretAt(size_t offset) const {
    return ShapedToBox().Bounds(Fitted().CaretAt(offset));
}

size_t TextLayout::OffsetAt(Vec2 point) const {
    return Fitted().OffsetAt(ShapedToBox().Inverse().Point(point));
}

void TextLayout::Draw(DrawQueue& queue, const Affine& transform, Color tint) const {
    if (_text.empty() || tint.a <= 0) {
        return;
    }
    ShapedText& text = Fitted();
    const Affine toSpace = transform * ShapedToBox();
    // Ink, outline and shadow may reach beyond the lines, so an em is added on every side before
    // the text is skipped as out of view.
    if (!queue.IsVisible(toSpace.Bounds(text.Bounds().Expanded(Vec2(Fonts::EM))))) {
        return;
    }

    // The outline and the shadow shrink with the letters, and fade with them.
    const float scale = ScaleFor(_style.size);
    // Measured at the style's size, not the fitted one: an outline of 2 at size 32 is 4 in shaped
    // units, and shows as 1 when the letters shrink to 16.
    const float outline = _style.outlineColor.a > 0 ? std::max(_style.outlineWidth / scale, 0.0f) : 0;
    const auto drawBehind = [&](Vec2 offset, Color color) {
        const Affine moved = toSpace * Affine{.origin = offset / scale};
        for (const ShapedText::Piece& piece : text.Pieces(outline)) {
            if (piece.kind == ShapedText::Kind::Ink) {
                queue.AddSprite(*piece.sprite, moved, piece.rect,
                                {color.WithAlpha(color.a * _style.color.a) * tint});
            }
        }
    };
    // Later sprites cover earlier ones, so the shadow comes first, then the outline, then the
    // letters.
    if (_style.shadowColor.a > 0) {
        drawBehind(_style.shadowOffset, _style.shadowColor);
    }
    if (outline > 0) {
        drawBehind({}, _style.outlineColor);
    }

    const Color opacity = Color::White().WithAlpha(_style.color.a);
    for (const ShapedText::Piece& piece : text.Pieces(0)) {
        // A colour from a tag replaces the style's colour but still fades with its alpha; a
        // picture takes the alpha alone.
        const Color ink = piece.color ? *piece.color * opacity : _style.color;
        const Color color = piece.kind == ShapedText::Kind::Ink ? ink : opacity;
        queue.AddSprite(*piece.sprite, toSpace, piece.rect, {color * tint});
    }
}

ShapedText& TextLayout::Shaped() const {
    if (!_shaped) {
        _shaped = std::make_unique<ShapedText>(Parse(_text, _style), _style);
        // The fitted size and both measurements belong to the old lines.
        _fittedSize.reset();
        _natural.reset();
        _wrapped.reset();
    }
    return *_shaped;
}

ShapedText& TextLayout::Fitted() const {
    ShapedText& text = Shaped();
    if (!_fittedSize) {
        const auto width = _style.wrap && _box.Width() > 0 ? std::optional(_box.Width()) : std::nullopt;
        const auto fits = [&](float size) {
            // Each trial wraps the text again, and `SplitsAWord` looks at the lines that the trial
            // just made, so the order matters.
            return FitsIn(SetAt(text, size, width), _box) && !text.SplitsAWord();
        };
        const bool shrinks = _style.minSize > 0 && _style.minSize < _style.size;
        _fittedSize = shrinks ? LargestThat(fits, _style.minSize, _style.size) : _style.size;
        // The last trial may have been at a size that failed, so the lines are set once more for
        // the chosen one.
        SetAt(text, *_fittedSize, width);
    }
    return text;
}

Affine TextLayout::ShapedToBox() const {
    // This call has to come first, as it fills in `_fittedSize`, which is read next.
    const Rect lines = Fitted().Bounds();
    const float scale = ScaleFor(*_fittedSize);
    // Both alignments count 0, 1, 2 from the top left.
    const Vec2 anchor{static_cast<float>(_style.align) / 2, 1 - static_cast<float>(_style.verticalAlign) / 2};
    // Lays the anchor point of the lines on that of the box. Centred in a box of 200 by 100 at the
    // origin, lines of 300 by 80 at scale 0.5 get the origin (25, 70), and cover x from 25 to 175
    // and y from 30 to 70.
    const Vec2 origin = _box.min + _box.Size() * anchor - (lines.min + lines.Size() * anchor) * scale;
    return {{scale, 0}, {0, scale}, origin};
}

} // namespace engine
