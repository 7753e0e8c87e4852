#pragma once

#include "engine/render/text/Fonts.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/TextStyle.h"

namespace engine {

/// A rich text broken into lines of letters at the size `Fonts::EM`. Its origin is its top left
/// corner, and y is up.
class ShapedText {
public:
    /// Ink is white and takes the colour of the text; a picture keeps its own.
    enum class Kind { Ink, Picture };

    /// One rectangle to draw.
    struct Piece {
        Kind kind;
        SpritePtr sprite;
        Rect rect;
        std::optional<Color> color;
    };

    ShapedText(RichText text, const TextStyle& style);

    /// Nothing leaves the lines as long as they are.
    void WrapAt(std::optional<float> width);
    /// Around the lines, blank parts included.
    Rect Bounds() const;
    /// Whether a word was too long for a line of its own.
    bool SplitsAWord() const;
    /// Letters and lines are fatter by `outline` all round.
    const std::vector<Piece>& Pieces(float outline);

    std::optional<std::string> LinkAt(Vec2 point) const;
    Rect CaretAt(size_t offset) const;
    size_t OffsetAt(Vec2 point) const;

private:
    void AddAttributes(PangoAttrList* list, size_t spanIndex, const TextStyle& style);
    void AddRun(std::vector<Piece>& pieces, const PangoGlyphItem& run, Vec2 pen, float outline) const;
    size_t SpanAt(size_t offset) const;

    RichText _text;
    /// The picture of each span that has one.
    std::map<size_t, SpritePtr> _pictures;
    Handle<PangoLayout, g_object_unref> _layout;
    std::map<float, std::vector<Piece>> _piecesByOutline;
};

} // namespace engine
