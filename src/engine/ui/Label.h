#pragma once

#include "engine/render/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

/// Rich text in the node's rectangle. Pass what a player or a server wrote through `RichText::Escape`.
class Label final : public Graphic, public ILayoutStep {
public:
    static void Describe(Fields<Label>& fields);

    const std::string& Text() const { return _layout.Text(); }
    void SetText(std::string text);
    /// What a reader sees: the text without its tags.
    std::string PlainText() const { return _layout.PlainText(); }

    /// The style's colour is not used: that is the graphic's.
    const TextStyle& Style() const { return _layout.Style(); }
    void SetStyle(const TextStyle& style);
    void SetAlign(TextAlign align);
    void SetFont(std::string font);
    void SetFontSize(float size);
    /// Colours the outline and the shadow until it is set to nothing again.
    void SetOverrideOutline(std::optional<Color> color);

    /// The text as it is set in the node's rectangle, for measuring.
    const TextLayout& GetTextLayout();
    /// The link under a screen point.
    std::optional<std::string> LinkAt(Vec2 point);

    void Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) override;
    bool CanLinger() const override { return true; }
    void AfterChildren() override;

    /// Whether the text stands on purpose over what lies beside it, as a count on the corner of its picture
    /// does: the layout check lets it.
    bool IsOverlay() const { return _overlay; }

private:
    template <class Value>
    void Restyle(Value TextStyle::* member, Value value);

    TextLayout _layout;
    /// The colours of outline and shadow, while they are overridden.
    std::optional<std::pair<Color, Color>> _ownOutline;
    Fit _fit = Fit::None;
    /// When above 0, the widest that fitting makes the node.
    float _maxWidth = 0;
    bool _overlay = false;
};

} // namespace engine
