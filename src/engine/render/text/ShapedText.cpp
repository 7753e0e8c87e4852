/*
 * Lays a rich text out with Pango and turns the lines into rectangles to draw. The constructor
 * translates spans into Pango attributes over the same byte offsets, and `SpanAt` later leads from
 * a glyph or a point back to its span. `WrapAt` changes just the width, after which Pango breaks
 * the lines anew and `Pieces` has to be collected again. Pango's y runs down, so y is negated
 * wherever a position goes in or comes out.
 */
#include "engine/render/text/ShapedText.h"

#include "engine/render/Sprites.h"
#include "engine/task/Log.h"

namespace engine {
namespace {

/// Where `<sprite name="HC">` is looked for, unless the name has an atlas of its own.
constexpr std::string_view PICTURE_ATLAS = "Icons";

// In ems from the baseline.
constexpr float PICTURE_BOTTOM = -0.2f;
constexpr float PICTURE_HEIGHT = 1.1f;
constexpr float PICTURE_GAP = 0.05f;
constexpr float STRIKE_HEIGHT = 0.3f;
constexpr float UNDERLINE_HEIGHT = -0.14f;
constexpr float LINE_THICKNESS = 0.08f;

// Times the 1024 units of Pango this is about 1.02e9, which still fits an int.
constexpr float MAX_WIDTH = 1e6f;

SpritePtr FindPicture(const std::string& name) {
    SpritePtr sprite = name.find('/') == name.npos ? Sprites::Find(PICTURE_ATLAS, name) : Sprites::Find(name);
    if (!sprite) {
        Log::Warning("A text names the unknown sprite \"{}\".", name);
    }
    return sprite;
}

// Scales the picture to a fixed height and keeps its proportions. At an em of 64, a sprite of 100
// by 50 becomes 140.8 by 70.4, with its corner at (3.2, -12.8).
Rect PictureRect(const Sprite& sprite, float em) {
    const Vec2 corner = Vec2(PICTURE_GAP, PICTURE_BOTTOM) * em;
    return {corner, corner + sprite.Size() * (PICTURE_HEIGHT * em / sprite.Size().y)};
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

PangoAlignment AlignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return PANGO_ALIGN_LEFT;
    case TextAlign::Center: return PANGO_ALIGN_CENTER;
    case TextAlign::Right: break;
    }
    return PANGO_ALIGN_RIGHT;
}

/// Keeps a break out of the bytes from `begin` to `end`.
void ForbidBreaks(PangoAttrList* list, size_t begin, size_t end) {
    // The list takes ownership of the attribute, so it is not freed here.
    PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
    attribute->start_index = static_cast<guint>(begin);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

bool IsLetterAt(const std::string& text, size_t offset) {
    return offset < text.size() && g_unichar_isalnum(g_utf8_get_char_validated(text.c_str() + offset, -1));
}

/// The longest pair of last words that is kept on one line: a longer pair may not fit a narrow box at all.
constexpr size_t LONGEST_LAST_WORDS = 12;

/// Where lines may break, beyond what the language allows: a word written with a hyphen ("thank-you") is
/// broken only where it must be, and a paragraph of several words ends on a line with at least two of them,
/// never on a lone short word.
void AddWrapRules(PangoAttrList* list, const std::string& text) {
    for (size_t hyphen = text.find('-'); hyphen != text.npos; hyphen = text.find('-', hyphen + 1)) {
        // There must be a letter or digit on both sides, so a dash between spaces or the sign in
        // "-5" is left alone. The check for a hyphen at 0 comes first, as nothing precedes it to
        // look at.
        if (hyphen > 0 && IsLetterAt(text, hyphen + 1) &&
            g_unichar_isalnum(g_utf8_get_char(g_utf8_find_prev_char(text.c_str(), text.c_str() + hyphen))))
            ForbidBreaks(list, hyphen, hyphen + 2);
    }
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view paragraph(text.data() + begin, end - begin);
        const size_t last = paragraph.find_last_of(' ');
        const size_t spaces = static_cast<size_t>(std::ranges::count(paragraph, ' '));
        // Three spaces make four words when they are single ones. In "Press the button to go on",
        // the pair "go on" has 5 bytes and is kept together. A paragraph that ends in a space has
        // no last word to hold, and is skipped.
        if (last != paragraph.npos && last > 0 && last + 1 < paragraph.size() && spaces >= 3) {
            const size_t before = paragraph.find_last_of(' ', last - 1);
            const size_t pairStart = before == paragraph.npos ? 0 : before + 1;
            if (paragraph.size() - pairStart <= LONGEST_LAST_WORDS)
                ForbidBreaks(list, begin + last, begin + last + 2);
        }
        begin = end + 1;
    }
}

} // namespace

ShapedText::ShapedText(RichText text, const TextStyle& style)
    : _text(std::move(text)), _layout(pango_layout_new(Fonts::Shared().Context())) {
    const Handle<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    // A regular weight is too thin for a game, and the medium one is installed as a family of its own.
    const std::string family = style.bold ? style.font : fmt::format("{0} Medium,{0}", style.font);
    pango_font_description_set_family(font.get(), family.c_str());
    pango_font_description_set_absolute_size(font.get(), ToPango(Fonts::EM));
    pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM);
    pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    const Handle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    for (size_t i = 0; i < _text.spans.size(); ++i) {
        AddAttributes(attributes.get(), i, style);
    }
    // These rules refer to bytes of the plain text, not to spans, so they are added once for the
    // whole text.
    AddWrapRules(attributes.get(), _text.plain);

    PangoLayout* layout = _layout.get();
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_text(layout, _text.plain.c_str(), static_cast<int>(_text.plain.size()));
    // The layout takes its own reference to the list, so the handle may let go of it at the end.
    pango_layout_set_attributes(layout, attributes.get());
    pango_layout_set_alignment(layout, AlignmentOf(style.align));
    // Breaks inside a word only when the word does not fit a line by itself; `SplitsAWord` finds
    // out whether that happened.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Zero switches Pango's line factor off, so a spacing of 1 keeps the natural distance between
    // lines.
    pango_layout_set_line_spacing(layout, style.lineSpacing == 1 ? 0 : style.lineSpacing);
}

void ShapedText::AddAttributes(PangoAttrList* list, size_t spanIndex, const TextStyle& style) {
    const TextSpan& span = _text.spans[spanIndex];
    const auto add = [&](PangoAttribute* attribute) {
        attribute->start_index = static_cast<guint>(span.begin);
        attribute->end_index = static_cast<guint>(span.end);
        pango_attr_list_insert(list, attribute);
    };
    if (span.format.bold) {
        // Text that is not bold starts from the medium family, so a bold stretch has to name the
        // plain family besides the weight.
        add(pango_attr_family_new(style.font.c_str()));
        add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    }
    if (span.format.italic) {
        add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    }
    const float em = Fonts::EM * span.format.scale;
    if (span.format.scale != 1) {
        add(pango_attr_size_new_absolute(ToPango(em)));
    }
    if (!span.sprite.empty()) {
        // The room replaces the placeholder's own glyph in the line. For an unknown sprite it
        // stays zero, so the placeholder takes no space and `AddRun` draws no picture for it.
        PangoRectangle room{};
        if (SpritePtr sprite = FindPicture(span.sprite)) {
            const Rect rect = PictureRect(*sprite, em);
            // Adding the left edge to the right one repeats the gap behind the picture: from 3.2
            // to 144 makes a room 147.2 wide.
            room = {0, -ToPango(rect.max.y), ToPango(rect.max.x + rect.min.x), ToPango(rect.Height())};
            _pictures[spanIndex] = std::move(sprite);
        }
        add(pango_attr_shape_new(&room, &room));
    }
}

void ShapedText::WrapAt(std::optional<float> width) {
    // For Pango, -1 means no wrapping. The lower limit keeps a zero or negative width from being
    // taken for that.
    const int wanted = width ? ToPango(std::clamp(*width, 1.0f, MAX_WIDTH)) : -1;
    if (wanted != pango_layout_get_width(_layout.get())) {
        pango_layout_set_width(_layout.get(), wanted);
        // The pieces hold positions from the old lines. References handed out by `Pieces` end here
        // too.
        _piecesByOutline.clear();
    }
}

Rect ShapedText::Bounds() const {
    PangoRectangle logical{};
    // The logical extents start at y 0 and grow downwards, so the converted rectangle reaches from
    // minus the height up to 0.
    pango_layout_get_extents(_layout.get(), nullptr, &logical);
    return FromPango(logical);
}

bool ShapedText::SplitsAWord() const {
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(_layout.get(), &count);
    const char* text = _text.plain.c_str();
    for (const GSList* item = pango_layout_get_lines_readonly(_layout.get()); item; item = item->next) {
        const int start = static_cast<const PangoLayoutLine*>(item->data)->start_index;
        const glong character = g_utf8_pointer_to_offset(text, text + start);
        // A line that starts where no break is allowed was cut inside a word. Pango lists its
        // attributes by character while lines start at a byte, hence the conversion above. The
        // first line starts at 0 and is no break.
        if (start > 0 && character < count && !attributes[character].is_line_break) {
            return true;
        }
    }
    return false;
}

const std::vector<ShapedText::Piece>& ShapedText::Pieces(float outline) {
    if (const auto found = _piecesByOutline.find(outline); found != _piecesByOutline.end()) {
        return found->second;
    }
    // An animated outline must not pile up; the plain letters are wanted in every frame.
    std::erase_if(_piecesByOutline, [&](const auto& entry) { return outline > 0 && entry.first > 0; });
    // After outlines of 2 and 0, asking for 2.1 drops the entry for 2 and keeps the one for 0. A
    // reference to an outlined list is therefore good until another outline is asked for.
    std::vector<Piece>& pieces = _piecesByOutline[outline];
    const Handle<PangoLayoutIter, pango_layout_iter_free> cursor(pango_layout_get_iter(_layout.get()));
    do {
        // The iterator gives a null run at the end of each line, which has nothing to draw.
        if (const PangoGlyphItem* run = pango_layout_iter_get_run_readonly(cursor.get())) {
            PangoRectangle logical{};
            pango_layout_iter_get_run_extents(cursor.get(), nullptr, &logical);
            const Vec2 pen{FromPango(logical.x), -FromPango(pango_layout_iter_get_baseline(cursor.get()))};
            AddRun(pieces, *run, pen, outline);
        }
    } while (pango_layout_iter_next_run(cursor.get()));
    return pieces;
}

void ShapedText::AddRun(std::vector<Piece>& pieces, const PangoGlyphItem& run, Vec2 pen,
                        float outline) const {
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = run.glyphs->glyphs[i];
        // The clusters count bytes from the start of the run's item, so the item's offset is added
        // to get a place in the whole text.
        const size_t spanIndex = SpanAt(run.item->offset + run.glyphs->log_clusters[i]);
        const TextSpan& span = _text.spans[spanIndex];
        const float em = Fonts::EM * span.format.scale;
        const float advance = FromPango(info.geometry.width);

        if (const auto picture = _pictures.find(spanIndex); picture != _pictures.end()) {
            pieces.push_back(
                {Kind::Picture, picture->second, Moved(PictureRect(*picture->second, em), pen), {}});
        } else if (span.sprite.empty()) {
            const Glyph& glyph = Fonts::Shared().Find(run.item->analysis.font, info.glyph, outline);
            const Vec2 offset{FromPango(info.geometry.x_offset), -FromPango(info.geometry.y_offset)};
            // A space has no ink and adds no letter, but it still gets its part of a line below,
            // so an underline runs on between words.
            if (glyph.sprite) {
                pieces.push_back(
                    {Kind::Ink, glyph.sprite, Moved(glyph.rect, pen + offset), span.format.color});
            }
        }

        const auto addLine = [&](float height) {
            // At an em of 64, an underline is 5.12 thick and centred 8.96 below the baseline. Each
            // glyph adds a part as long as its advance, so the parts join up.
            const Rect line =
                Rect::FromCentre(pen + Vec2(advance / 2, height * em), {advance, LINE_THICKNESS * em});
            pieces.push_back({Kind::Ink, Sprite::White(), line.Expanded(Vec2(outline)), span.format.color});
        };
        if (span.format.strike) {
            addLine(STRIKE_HEIGHT);
        }
        if (span.format.underline) {
            addLine(UNDERLINE_HEIGHT);
        }
        pen.x += advance;
    }
}

std::optional<std::string> ShapedText::LinkAt(Vec2 point) const {
    int offset = 0;
    // Pango reports the nearest place even for a point beside the text, so the offset counts for a
    // link only when the point is inside.
    const bool inside =
        pango_layout_xy_to_index(_layout.get(), ToPango(point.x), ToPango(-point.y), &offset, nullptr);
    return inside && !_text.spans.empty() ? _text.spans[SpanAt(offset)].format.link : std::nullopt;
}

Rect ShapedText::CaretAt(size_t offset) const {
    PangoRectangle caret{};
    // An offset past the end is taken as the end.
    pango_layout_get_cursor_pos(_layout.get(), static_cast<int>(std::min(offset, _text.plain.size())), &caret,
                                nullptr);
    return FromPango(caret);
}

size_t ShapedText::OffsetAt(Vec2 point) const {
    int offset = 0;
    int trailing = 0;
    pango_layout_xy_to_index(_layout.get(), ToPango(point.x), ToPango(-point.y), &offset, &trailing);
    const char* text = _text.plain.c_str();
    // `trailing` counts characters and is above 0 on the far half of a letter, so a click there
    // lands behind it. On the far half of the "é" in "né", offset 1 becomes 3, because that letter
    // has two bytes.
    return g_utf8_offset_to_pointer(text + offset, trailing) - text;
}

size_t ShapedText::SpanAt(size_t offset) const {
    // Finds the first span that ends after the offset: with spans 0 to 3 and 3 to 8, offset 3
    // belongs to the second. The end of the text, 8, falls back to the last span. There has to be
    // at least one span.
    const auto span = std::ranges::upper_bound(_text.spans, offset, {}, &TextSpan::end);
    return std::min<size_t>(span - _text.spans.begin(), _text.spans.size() - 1);
}

} // namespace engine
