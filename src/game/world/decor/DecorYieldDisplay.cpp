/*
 * Passes input on the yield icon to its decoration, keeps the icon's look in step with the item it
 * stands for, and makes such an icon bob. Nothing is collected or paid here: a release goes to the
 * parent DecorDisplay, a click on an ability to its slot. Parent, renderer, collider, badge and
 * text may each be absent, and the part that needs them is then skipped.
 */
#include "game/world/decor/DecorYieldDisplay.h"

#include "engine/math/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/WorldText.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"

namespace game {

void DecorYieldDisplay::Describe(Fields<DecorYieldDisplay>& fields) {
    fields.Optional("decorDisplay", &DecorYieldDisplay::_parentDecorDisplay);
    fields.Optional("collider", &DecorYieldDisplay::_collectionCollider);
    fields.Optional("yieldType", &DecorYieldDisplay::_decorYieldType);
    fields.Optional("sprite", &DecorYieldDisplay::_spriteRenderer);
    fields.Optional("countBadge", &DecorYieldDisplay::_countBadge);
    fields.Optional("countText", &DecorYieldDisplay::_countText);
    fields.Optional("colliderBuffer", &DecorYieldDisplay::_collectionColliderExcessBuffer);
}

void DecorYieldDisplay::OnPointerUp() {
    if (_parentDecorDisplay)
        _parentDecorDisplay->OnPointerUp();
}

// A click on a coin or food icon ends in the same call as a pointer release. For an ability whose
// decoration has no slot, the click does nothing.
void DecorYieldDisplay::OnPointerClick(const PointerEventPtr& event) {
    // Collecting an ability pays nothing: its icon leads to the panel that uses it.
    if (_parentDecorDisplay && _parentDecorDisplay->IsAbilityDecor()) {
        if (const Ref<DecorSlotEntity> slot = _parentDecorDisplay->Slot())
            slot->OnTap(event);
        return;
    }
    OnPointerUp();
}

void DecorYieldDisplay::SetCount(int count) {
    if (_countText)
        _countText->SetText(std::to_string(count));
}

void DecorYieldDisplay::DisplayCountBadge(bool display) {
    if (_countBadge)
        _countBadge->SetActive(display);
}

SpritePtr DecorYieldDisplay::GetActiveSprite() const {
    return _spriteRenderer ? _spriteRenderer->GetSprite() : nullptr;
}

// The renderer's bounds win over the collider's. The skeleton and sprite displays lift the icon by
// a quarter of this height, so 0 means no extra lift.
float DecorYieldDisplay::GetDecorYieldDisplayHeight() const {
    if (_spriteRenderer)
        return _spriteRenderer->Bounds().Size().y;
    if (_collectionCollider)
        return _collectionCollider->Bounds().Size().y;
    return 0;
}

void DecorYieldDisplay::UpdateFoodYieldSpriteAndCountBadge(const ItemInfo& yieldItemInfo,
                                                           const SpritePtr& yieldSprite) {
    if (yieldItemInfo.IsFood()) {
        // The type is stored before the early return, so IsFoodYield() is right even for an icon
        // without a badge or renderer.
        _decorYieldType = game::DecorYieldType::Food;
        if (!_countBadge || !_spriteRenderer)
            return;
        _spriteRenderer->SetSprite(yieldSprite);
        SetCount(yieldItemInfo.Amount());
        // An amount of 1 still writes its text but hides the badge; from 2 on it shows.
        DisplayCountBadge(yieldItemInfo.Amount() > 1);
        // The renderer must hold the new sprite by now, since the collider is sized from its
        // bounds: a 1 by 2 picture with the default buffer of 1.5 gets a 1.5 by 3 collider.
        if (_collectionCollider && yieldSprite)
            _collectionCollider->SetSize(_spriteRenderer->Bounds().Size() * _collectionColliderExcessBuffer);
    } else {
        // Picture, badge and collider stay as they were for these two types.
        _decorYieldType =
            yieldItemInfo.IsSoftCurrency() ? game::DecorYieldType::Currency : game::DecorYieldType::Ability;
    }
}

void DecorYieldDisplay::DEBUG_SetSerializedFields(const Ref<DecorDisplay>& decorDisplay,
                                                  game::DecorYieldType decorYieldType) {
    _parentDecorDisplay = decorDisplay;
    _decorYieldType = decorYieldType;
}

void DecorYieldDisplay::DEBUG_UpdateSerializedFields(game::DecorYieldType decorYieldType,
                                                     const Ref<Node>& countBadge,
                                                     const Ref<WorldText>& countText) {
    _decorYieldType = decorYieldType;
    _countBadge = countBadge;
    _countText = countText;
}

void DecorYieldIconAnimation::Describe(Fields<DecorYieldIconAnimation>& fields) {
    fields.Optional("duration", &DecorYieldIconAnimation::AnimationDuration);
    fields.Optional("height", &DecorYieldIconAnimation::AnimationHeight);
}

void DecorYieldIconAnimation::Update() {
    _timer += Time::Delta();
    // The icon swings AnimationHeight to either side of _halfHeight, from -0.25 to 0.75 with the
    // defaults, and a full swing takes 2 pi times AnimationDuration. The whole local position is
    // replaced each time, so one given to this node by other code does not last.
    GetNode().SetLocalPosition({0, _halfHeight + AnimationHeight * std::cos(_timer / AnimationDuration)});
}

const RegisterComponent<DecorYieldDisplay, DecorYieldIconAnimation> REGISTERED;

} // namespace game
