/*
 * Paints a letter as a white sprite when it is first asked for and hands out the same sprite after
 * that. `Find` rounds the outline to a step, looks it up with the font and glyph, and on a miss
 * has `MakeGlyph` measure the ink and wrap a Cairo painter in a sprite.
 */
#include "engine/render/text/Fonts.h"

#include "engine/render/Cairo.h"

#include <pango/pangocairo.h>

namespace engine {
namespace {

/// Clear room around the ink, for its soft edge.
constexpr float MARGIN = 4;
constexpr float OUTLINE_STEP = 0.5f;

void PaintGlyph(cairo_t* cairo, PangoFont* font, PangoGlyph glyph, float outline) {
    const Handle<PangoGlyphString, pango_glyph_string_free> glyphs(pango_glyph_string_new());
    pango_glyph_string_set_size(glyphs.get(), 1);
    glyphs->glyphs[0] = {};
    glyphs->glyphs[0].glyph = glyph;

    cairo_set_source_rgb(cairo, 1, 1, 1);
    pango_cairo_glyph_string_path(cairo, font, glyphs.get());
    cairo_fill_preserve(cairo);
    if (outline > 0) {
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cairo, 2 * outline);
        cairo_stroke(cairo);
    }
}

Glyph MakeGlyph(PangoFont* font, PangoGlyph glyph, float outline) {
    PangoRectangle ink{};
    pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
    if (glyph == PANGO_GLYPH_EMPTY || ink.width <= 0 || ink.height <= 0) {
        return {};
    }
    const Rect rect = FromPango(ink).Expanded(Vec2(outline + MARGIN));
    // The painter holds the bare font pointer; the reference in the entry of `Find` keeps it
    // valid.
    const auto painter = [=](Vec2Int pixels) {
        return PaintWithCairo(pixels, rect.Size(), [&](cairo_t* cairo) {
            cairo_move_to(cairo, -rect.min.x, rect.max.y);
            PaintGlyph(cairo, font, glyph, outline);
        });
    };
    return {std::make_shared<Sprite>("Glyph", Sprite::Shape{.size = rect.Size()}, painter), rect};
}

} // namespace

Fonts::Fonts() : _map(pango_cairo_font_map_new()), _context(pango_font_map_create_context(_map.get())) {
    const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(_context.get(), options.get());
    pango_context_set_round_glyph_positions(_context.get(), false);
}

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

const Glyph& Fonts::Find(PangoFont* font, PangoGlyph glyph, float outline) {
    // Rounds up: an outline of 1.2 is 2.4 steps, becomes 3, and is painted as 1.5.
    const int steps = CeilToInt(std::clamp(outline, 0.0f, EM) / OUTLINE_STEP);
    const auto [entry, isNew] = _glyphs.try_emplace({font, glyph, steps});
    if (isNew) {
        // The key is an address, so the font must stay alive, or another font could later take its
        // place in memory and match.
        entry->second.font.reset(PANGO_FONT(g_object_ref(font)));
        entry->second.glyph = MakeGlyph(font, glyph, static_cast<float>(steps) * OUTLINE_STEP);
    }
    return entry->second.glyph;
}

} // namespace engine
