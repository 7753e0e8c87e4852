#pragma once

#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace engine {
class SpriteRenderer;
class WorldText;
} // namespace engine

namespace game {

/// An item's picture, and perhaps how many, that rises, waits, flies along a bow to a point of the world
/// and fades there. Each setter gives the widget back, for chaining.
class FlyingWidgetWorldspace final : public Component {
public:
    static void Describe(Fields<FlyingWidgetWorldspace>& fields);

    /// Keeps the picture it has for none.
    FlyingWidgetWorldspace& WithSprite(SpritePtr sprite);
    /// An empty text hides its line.
    FlyingWidgetWorldspace& WithQuantityText(const std::string& text);
    FlyingWidgetWorldspace& WithNameText(const std::string& text);
    FlyingWidgetWorldspace& UnderTransform(const Ref<Node>& parent);
    FlyingWidgetWorldspace& From(Vec2 position);
    FlyingWidgetWorldspace& To(Vec2 target);
    /// Throws when no target is set.
    void Validate() const;
    Task<> Animate(CancellationToken token);
    /// Empties both texts and hides the quantity. (`Release` is the engine's.)
    void ReleaseWidget();

    /// The bow of the flight, as a vector to add at its middle.
    static Vec2 CurveFor(Vec2 raised, Vec2 target, float curveAmount);

private:
    void SetColours(Color color, bool withName);

    Ref<SpriteRenderer> _itemImage;
    Ref<WorldText> _itemName;
    Ref<WorldText> _itemQuantity;
    float _raiseSeconds = 0.2f;
    float _waitSeconds = 0.5f;
    float _flySeconds = 1;
    float _fadeOutSeconds = 0.25f;
    float _curveAmount = 0.25f;
    Vec2 _raiseUpOffset{0, 50};
    Color _hiddenColor = Color::Clear();
    Color _showingColor = Color::White();

    std::optional<Vec2> _targetPos;
    double _startTime = 0;
};

} // namespace game
