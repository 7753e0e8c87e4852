#pragma once

#include "engine/render/Handle.h"
#include "engine/render/Sprite.h"

#include <pango/pango.h>

#include <map>

namespace engine {

/// One letter as a white sprite, and where it lies from the pen's place on the baseline, with y up.
struct Glyph {
    /// Null for a letter without ink.
    SpritePtr sprite;
    Rect rect;
};

/// The fonts of the process, and the sprites of their letters. Every text is shaped at the one size
/// `EM` without hinting and then scaled, so its lines break alike on every screen.
class Fonts {
public:
    static constexpr float EM = 64;

    static Fonts& Shared();

    PangoContext* Context() const { return _context.get(); }
    /// With an `outline` above 0, the letter is that much fatter all round. The result stays valid.
    const Glyph& Find(PangoFont* font, PangoGlyph glyph, float outline);

private:
    struct Entry {
        Handle<PangoFont, g_object_unref> font;
        Glyph glyph;
    };

    Fonts();

    Handle<PangoFontMap, g_object_unref> _map;
    Handle<PangoContext, g_object_unref> _context;
    std::map<std::tuple<PangoFont*, PangoGlyph, int>, Entry> _glyphs;
};

/// Pango counts in fractions of a unit.
inline float FromPango(int length) {
    return static_cast<float>(length) / PANGO_SCALE;
}

inline int ToPango(float length) {
    return RoundToInt(length * PANGO_SCALE);
}

/// Pango's y runs down from the top of the text; ours runs up from there.
inline Rect FromPango(const PangoRectangle& rect) {
    return {{FromPango(rect.x), -FromPango(rect.y + rect.height)},
            {FromPango(rect.x + rect.width), -FromPango(rect.y)}};
}

} // namespace engine
