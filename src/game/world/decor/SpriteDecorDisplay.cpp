/*
 * Shows a decoration as one sprite and keeps its picture, layer, colour and yield icon in step
 * with its mode and stage. Both activations go to DecorDisplay first and then set the renderer's
 * layer, order and colour. PlayIdleAnimation also refreshes the stage picture, so a new
 * upgradeCount shows once it is called.
 */
#include "game/world/decor/SpriteDecorDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/math/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/world/decor/DecorYieldDisplay.h"

namespace game {

void SpriteDecorDisplay::Describe(Fields<SpriteDecorDisplay>& fields) {
    fields.Include<DecorDisplay>();
    fields.Add("sprite", &SpriteDecorDisplay::_spriteRenderer);
}

// Must run while the renderer still has its normal colour, as the colours of both modes are taken
// from it.
void SpriteDecorDisplay::SetColours() {
    _inWorldModeColor = _spriteRenderer->GetColor();
    _cursorModeColor = _inWorldModeColor;
    _cursorModeColor.a = _cursorModeColorAlpha;
}

void SpriteDecorDisplay::ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp) {
    DecorDisplay::ActivateInWorldMode(decorSlotEntity, resetYieldTimestamp);
    _spriteRenderer->SetLayer(_sortingLayerNameInWorldMode);
    _spriteRenderer->SetOrder(_orderInSortingLayerInWorldMode);
    _spriteRenderer->SetColor(_inWorldModeColor);
}

void SpriteDecorDisplay::ActivateCursorMode(Ref<Node> parentTransform) {
    DecorDisplay::ActivateCursorMode(parentTransform);
    _spriteRenderer->SetLayer(SORTING_LAYER_NAME_CURSOR_MODE);
    _spriteRenderer->SetOrder(ORDER_IN_LAYER_CURSOR_MODE);
    _spriteRenderer->SetColor(_cursorModeColor);
}

void SpriteDecorDisplay::ShowStage() {
    const auto& row = StaticDecorData();
    if (!row || !DecorData() || row->SpritePaths().empty())
        return;
    const auto& sprites = row->SpritePaths();
    // An empty list was turned away above, so size() - 1 cannot wrap. With 3 pictures an
    // upgradeCount of 5 shows the last, index 2, and -1 shows index 0.
    const size_t stage =
        std::min(static_cast<size_t>(std::max(DecorData()->upgradeCount, 0)), sprites.size() - 1);
    // A picture that is not found leaves the present one in place.
    if (SpritePtr sprite = Sprites::Find(row->setID, sprites[stage]))
        _spriteRenderer->SetSprite(std::move(sprite));
}

void SpriteDecorDisplay::PlayIdleAnimation() {
    ShowStage();
    if (GetAnimator())
        GetAnimator()->SetEnabled(true);
}

void SpriteDecorDisplay::StopIdleAnimation() {
    if (GetAnimator())
        GetAnimator()->SetEnabled(false);
}

Vec2 SpriteDecorDisplay::GetDecorPosition() const {
    return _spriteRenderer->GetNode().Position();
}

Vec2 SpriteDecorDisplay::GetDecorSizeForUI() const {
    return ScreenSizeOf(_spriteRenderer->Bounds());
}

void SpriteDecorDisplay::SetYieldPositioning() {
    const Ref<DecorYieldDisplay>& icon = YieldDisplay();
    if (!icon || !InteractionCollider())
        return;
    Node& node = icon->GetNode();
    const float height = icon->GetDecorYieldDisplayHeight() * node.WorldScale().y;
    const float halfHeight = InteractionCollider()->Bounds().Size().y * 0.5f;
    // World coordinates: with the sprite at y 1, a collider 2 high and an icon 0.4 high, the icon
    // goes to 1 + 1 + 0.1 = 2.1. Its x is kept.
    node.SetPosition(
        {node.Position().x, _spriteRenderer->GetNode().Position().y + halfHeight + 0.25f * height});
}

void SpriteDecorDisplay::SetDrawingVisible(bool visible) {
    GetNode().SetActive(visible);
}

const RegisterComponent<SpriteDecorDisplay> REGISTERED;

} // namespace game
