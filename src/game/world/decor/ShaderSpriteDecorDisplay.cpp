/*
 * Swaps the sprite's material to start and stop the idle movement, and leaves the rest to
 * SpriteDecorDisplay. The movement is off while a yield waits, so producing stops it before the
 * base call, collecting restarts it after, and activation stops it again if a yield is already
 * there.
 */
#include "game/world/decor/ShaderSpriteDecorDisplay.h"

#include "engine/math/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/decor/DecorYieldDisplay.h"

namespace game {

void ShaderSpriteDecorDisplay::Describe(Fields<ShaderSpriteDecorDisplay>& fields) {
    fields.Include<SpriteDecorDisplay>();
    fields.Optional("playMaterial", &ShaderSpriteDecorDisplay::_playMaterial);
    fields.Optional("stopMaterial", &ShaderSpriteDecorDisplay::_stopMaterial);
}

void ShaderSpriteDecorDisplay::ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity,
                                                   bool resetYieldTimestamp) {
    SpriteDecorDisplay::ActivateInWorldMode(decorSlotEntity, resetYieldTimestamp);
    // The activation started the idle movement again.
    if (HasYieldToCollect() && !IsBlockedByTutorial())
        StopIdleAnimation();
}

void ShaderSpriteDecorDisplay::ProduceYield() {
    StopIdleAnimation();
    SpriteDecorDisplay::ProduceYield();
}

void ShaderSpriteDecorDisplay::CollectYield(const std::string& harvesterName) {
    SpriteDecorDisplay::CollectYield(harvesterName);
    PlayIdleAnimation();
}

// This replaces the base version without calling it, so an Animator on the decoration is neither
// enabled nor disabled here.
void ShaderSpriteDecorDisplay::PlayIdleAnimation() {
    ShowStage();
    GetSpriteRenderer()->SetMaterial(_playMaterial);
}

void ShaderSpriteDecorDisplay::StopIdleAnimation() {
    GetSpriteRenderer()->SetMaterial(_stopMaterial);
}

void ShaderSpriteDecorDisplay::SetYieldPositioning() {
    const Ref<DecorYieldDisplay>& icon = YieldDisplay();
    if (!icon || !InteractionCollider())
        return;
    Node& node = icon->GetNode();
    // A local height, unlike the world position the base class sets: the icon goes one full
    // collider height above its parent's origin and keeps its x.
    node.SetLocalPosition({node.LocalPosition().x, InteractionCollider()->Bounds().Size().y});
}

const RegisterComponent<ShaderSpriteDecorDisplay> REGISTERED;

} // namespace game
