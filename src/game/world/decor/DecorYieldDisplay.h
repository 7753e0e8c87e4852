#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/render/Sprite.h"
#include "game/Prelude.h"
#include "game/data/sheets/DecorStatsItem.h"

namespace engine {
class BoxCollider;
class WorldText;
class SpriteRenderer;
} // namespace engine

namespace game {

class DecorDisplay;

/// The icon above a decoration whose yield is ready. Releasing the pointer over it collects; an ability,
/// which is used from its decoration's panel, opens that panel as a tap on the decoration does.
class DecorYieldDisplay final : public Component, public IPointerClickHandler {
public:
    static void Describe(Fields<DecorYieldDisplay>& fields);

    bool YieldOnDisplay() const { return GetNode().IsActiveInHierarchy(); }
    bool IsFoodYield() const { return _decorYieldType == game::DecorYieldType::Food; }
    game::DecorYieldType DecorYieldType() const { return _decorYieldType; }
    void SetParent(const Ref<DecorDisplay>& parent) { _parentDecorDisplay = parent; }

    void OnPointerUp();
    void OnPointerClick(const PointerEventPtr& event) override;
    void SetCount(int count);
    void DisplayCountBadge(bool display);
    SpritePtr GetActiveSprite() const;
    /// Twice the vertical extent of what draws the icon.
    float GetDecorYieldDisplayHeight() const;
    /// Takes the type from the item, and for food its picture and amount.
    void UpdateFoodYieldSpriteAndCountBadge(const ItemInfo& yieldItemInfo, const SpritePtr& yieldSprite);
    void DEBUG_SetSerializedFields(const Ref<DecorDisplay>& decorDisplay,
                                   game::DecorYieldType decorYieldType);
    void DEBUG_UpdateSerializedFields(game::DecorYieldType decorYieldType, const Ref<Node>& countBadge,
                                      const Ref<WorldText>& countText);

private:
    Ref<DecorDisplay> _parentDecorDisplay;
    Ref<BoxCollider> _collectionCollider;
    game::DecorYieldType _decorYieldType = game::DecorYieldType::Currency;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Node> _countBadge;
    Ref<WorldText> _countText;
    float _collectionColliderExcessBuffer = 1.5f;
};

/// Bobs the yield icon up and down.
class DecorYieldIconAnimation final : public Component {
public:
    static void Describe(Fields<DecorYieldIconAnimation>& fields);

    float AnimationDuration = 0.5f;
    float AnimationHeight = 0.5f;

private:
    void OnCreated() override { _halfHeight = AnimationHeight * 0.5f; }
    void Update() override;

    float _timer = 0;
    float _halfHeight = 0;
};

} // namespace game
