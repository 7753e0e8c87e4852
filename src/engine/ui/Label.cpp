/*
 * Shows styled text in a node by keeping one TextLayout up to date. Style changes pass through
 * Restyle to SetStyle, which asks for a new layout pass only when more than colours changed. The
 * box is handed over late, when the text is drawn or measured, and AfterChildren sizes the node to
 * the text during the layout pass.
 */
#include "engine/ui/Label.h"

#include "engine/render/DrawQueue.h"

namespace engine {
namespace {

const RegisterComponent<Label> REGISTERED;

} // namespace

// Compares before it copies the style, which keeps the call cheap in Draw, where the colour is set
// each time.
template <class Value>
void Label::Restyle(Value TextStyle::* member, Value value) {
    if (Style().*member == value)
        return;
    TextStyle style = Style();
    style.*member = std::move(value);
    SetStyle(style);
}

void Label::Describe(Fields<Label>& fields) {
    const auto style = [&]<class Value>(std::string name, Value TextStyle::* member) {
        fields.Property<Value>(std::move(name), nullptr,
                               [member](Label& label, Value value) { label.Restyle(member, value); });
    };
    fields.Include<Graphic>();
    fields.Property<std::string>("text", nullptr, &Label::SetText);
    fields.Optional("fit", &Label::_fit);
    fields.Optional("maxWidth", &Label::_maxWidth);
    fields.Optional("overlay", &Label::_overlay);
    style("font", &TextStyle::font);
    style("size", &TextStyle::size);
    style("minSize", &TextStyle::minSize);
    style("bold", &TextStyle::bold);
    style("italic", &TextStyle::italic);
    style("rich", &TextStyle::rich);
    style("wrap", &TextStyle::wrap);
    style("align", &TextStyle::align);
    style("verticalAlign", &TextStyle::verticalAlign);
    style("lineSpacing", &TextStyle::lineSpacing);
    style("outlineWidth", &TextStyle::outlineWidth);
    style("outlineColor", &TextStyle::outlineColor);
    style("shadowOffset", &TextStyle::shadowOffset);
    style("shadowColor", &TextStyle::shadowColor);
}

void Label::SetText(std::string text) {
    if (text == Text())
        return;
    _layout.SetText(std::move(text));
    MarkLayoutChanged();
}

void Label::SetStyle(const TextStyle& style) {
    // Colours do not move a letter, and are changed as the label is drawn.
    TextStyle shape = style;
    // With the colours in force copied in, the comparison sees only the rest: a new outlineColor
    // asks for no layout, a new outlineWidth does.
    shape.color = Style().color;
    shape.outlineColor = Style().outlineColor;
    shape.shadowColor = Style().shadowColor;
    const bool reshaped = shape != Style();
    _layout.SetStyle(style);
    if (reshaped)
        MarkLayoutChanged();
}

void Label::SetAlign(TextAlign align) {
    Restyle(&TextStyle::align, align);
}

void Label::SetFont(std::string font) {
    Restyle(&TextStyle::font, std::move(font));
}

void Label::SetFontSize(float size) {
    Restyle(&TextStyle::size, size);
}

void Label::SetOverrideOutline(std::optional<Color> color) {
    // A second override keeps the colours saved by the first: an outline turned from black to red,
    // then blue, comes back black.
    const auto own = _ownOutline.value_or(std::pair{Style().outlineColor, Style().shadowColor});
    _ownOutline = color ? std::optional(own) : std::nullopt;
    Restyle(&TextStyle::outlineColor, color.value_or(own.first));
    // The shadow keeps its own alpha: one at 0.5, overridden with opaque red, becomes red at 0.5.
    Restyle(&TextStyle::shadowColor, color.value_or(own.second).WithAlpha(own.second.a));
}

const TextLayout& Label::GetTextLayout() {
    _layout.SetBox(GetNode().LocalRect());
    return _layout;
}

std::optional<std::string> Label::LinkAt(Vec2 point) {
    return GetTextLayout().LinkAt(GetNode().WorldToLocal(point));
}

void Label::Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) {
    // Rows that are scrolled far out of sight are not even shaped.
    if (Text().empty() || Alpha() <= 0 || !queue.IsVisible(transform.Bounds(rect.Expanded(rect.Size()))))
        return;
    // Coloured stretches and pictures keep their own colours, but fade with the label.
    Restyle(&TextStyle::color, GetColor().WithAlpha(1));
    _layout.SetBox(rect);
    // The label's alpha comes in here alone, as the style's colour was given an alpha of 1;
    // otherwise it would count twice.
    _layout.Draw(queue, transform, tint.WithAlpha(tint.a * Alpha()));
}

void Label::AfterChildren() {
    if (_fit == Fit::None)
        return;
    std::optional<float> limit;
    // Height is measured at the node's present width; the other fits are bounded only by a
    // maxWidth above 0.
    if (_fit == Fit::Height)
        limit = GetNode().Size().x;
    else if (_maxWidth > 0)
        limit = _maxWidth;
    Vec2 size = glm::ceil(_layout.PreferredSize(limit));
    // Rounding up may pass the limit: with 100.5 allowed, a width of 100.2 becomes 101 and is
    // taken back to 100.5.
    size.x = std::min(size.x, limit.value_or(size.x));
    FitNode(GetNode(), _fit, size);
}

} // namespace engine
