/*
 * Shows a TextLayout in the world and tells scene files which of its settings they can set. Style
 * and box fields are written straight into the layout, while the colour is kept in the component
 * and copied into the style at each draw. Bounds and Draw go through the same transform, so the
 * measured area and the drawn text agree.
 */
#include "engine/render/text/WorldText.h"

#include "engine/render/Sprite.h"

namespace engine {
namespace {

const RegisterComponent<WorldText> REGISTERED;

} // namespace

template <class Value>
void WorldText::DescribeStyle(Fields<WorldText>& fields, std::string name, Value TextStyle::* member) {
    // The layout gives out its style as const, so each field copies it, changes one member and
    // hands the whole back. Fields set one after another thus keep each other's values.
    fields.Property<Value>(std::move(name), nullptr, [member](WorldText& text, Value value) {
        TextStyle style = text._layout.Style();
        style.*member = std::move(value);
        text._layout.SetStyle(style);
    });
}

void WorldText::Describe(Fields<WorldText>& fields) {
    fields.Include<Renderer>();
    fields.Property<std::string>("text", nullptr, &WorldText::SetText);
    fields.Property<Vec2>("box", nullptr, [](WorldText& text, Vec2 size) {
        text._layout.SetBox(Rect::FromCentre({0, 0}, size));
    });
    fields.Optional("color", &WorldText::_color);
    DescribeStyle(fields, "size", &TextStyle::size);
    DescribeStyle(fields, "minSize", &TextStyle::minSize);
    DescribeStyle(fields, "bold", &TextStyle::bold);
    DescribeStyle(fields, "wrap", &TextStyle::wrap);
    DescribeStyle(fields, "align", &TextStyle::align);
    DescribeStyle(fields, "outlineWidth", &TextStyle::outlineWidth);
    DescribeStyle(fields, "outlineColor", &TextStyle::outlineColor);
    DescribeStyle(fields, "shadowOffset", &TextStyle::shadowOffset);
    DescribeStyle(fields, "shadowColor", &TextStyle::shadowColor);
}

Rect WorldText::Bounds() const {
    return BoxToWorld().Bounds(_layout.Bounds());
}

void WorldText::Draw(DrawQueue& queue) {
    // The colour is a plain field so that clips can animate it.
    TextStyle style = _layout.Style();
    style.color = _color;
    _layout.SetStyle(style);
    _layout.Draw(queue, BoxToWorld());
}

Affine WorldText::BoxToWorld() const {
    // The right-hand factor applies first: art pixels become world units before the node's
    // transform places them.
    return GetNode().ToWorld() * Affine::From({0, 0}, 0, Vec2(1 / PIXELS_PER_UNIT));
}

} // namespace engine
