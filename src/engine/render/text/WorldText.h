#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/text/TextLayout.h"

namespace engine {

/// A text that stands in the world, in a box centred on its node. Its sizes are in art pixels, as
/// those of a label on the screen are.
class WorldText final : public Renderer {
public:
    static void Describe(Fields<WorldText>& fields);

    const std::string& Text() const { return _layout.Text(); }
    void SetText(std::string text) { _layout.SetText(std::move(text)); }
    /// What a reader sees: the text without its tags.
    std::string PlainText() const { return _layout.PlainText(); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    Rect Bounds() const override;
    void Draw(DrawQueue& queue) override;

private:
    template <class Value>
    static void DescribeStyle(Fields<WorldText>& fields, std::string name, Value TextStyle::* member);

    Affine BoxToWorld() const;

    TextLayout _layout;
    Color _color;
};

} // namespace engine
