#pragma once

#include "engine/render/text/TextStyle.h"

#include <memory>

namespace engine {

class DrawQueue;
class ShapedText;

/// A rich text set in a box, with y up. The setters are cheap: the text is only shaped when it is
/// measured or drawn, and again only after a change that moves its letters.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    const Rect& Box() const { return _box; }
    void SetBox(const Rect& box);

    /// What a reader sees: the text without its tags.
    std::string PlainText() const;
    /// The room that the text wants at its full size, wrapped at `width` if the style wraps.
    Vec2 PreferredSize(std::optional<float> width = {}) const;
    /// Where the lines lie, in the coordinates of the box.
    Rect Bounds() const;
    /// Where the letters and pictures are drawn, in the coordinates of the box: less than the lines, which
    /// leave room above and below them. Empty for a text of blanks.
    Rect InkBounds() const;
    /// The size after shrinking.
    float FittedSize() const;
    bool Overflows() const;
    std::optional<std::string> LinkAt(Vec2 point) const;
    /// The caret before a byte of the plain text: as tall as its line, and without width.
    Rect CaretAt(size_t offset) const;
    /// The byte of the plain text whose caret is nearest to a point.
    size_t OffsetAt(Vec2 point) const;

    /// `tint` multiplies every colour, those of tags, outline and pictures included.
    void Draw(DrawQueue& queue, const Affine& transform, Color tint = {}) const;

private:
    struct Measurement {
        std::optional<float> width;
        Vec2 size;
    };

    ShapedText& Shaped() const;
    ShapedText& Fitted() const;
    Affine ShapedToBox() const;

    std::string _text;
    TextStyle _style;
    Rect _box;
    mutable std::unique_ptr<ShapedText> _shaped;
    mutable std::optional<float> _fittedSize;
    mutable std::optional<Measurement> _natural;
    mutable std::optional<Measurement> _wrapped;
};

} // namespace engine
