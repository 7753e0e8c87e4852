/*
 * Swells a picture, fades it and plays any particle systems beside it, then destroys its own node
 * after a fixed lifetime. Both the swell and the wait end early if the component is destroyed.
 */
#include "game/world/effects/BurstEffect.h"

#include "engine/animation/Tweens.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {
const RegisterComponent<BurstEffect> REGISTERED;
}

void BurstEffect::Describe(Fields<BurstEffect>& fields) {
    fields.Add("sprite", &BurstEffect::_sprite);
    fields.Optional("particles", &BurstEffect::_particleSystems);
}

Task<> BurstEffect::PlayEffectAsync(CancellationToken token) {
    const Ref<Node> picture = &_sprite->GetNode();
    const Ref<SpriteRenderer> sprite = _sprite;
    Tweens::Scale(picture, 1.2f, SWELL_SECONDS)
        .From(Vec2{0.5f, 0.5f})
        .Until(DestroyToken())
        .OnComplete(this, [sprite] { Tweens::Fade(sprite, 0, SWELL_SECONDS); });
    for (const Ref<ParticleSystem>& particles : _particleSystems)
        particles->Play();
    // The swell and the fade take 0.3 s each; the rest of the 3 s is left for the particles.
    co_await Delay(LIFETIME_SECONDS, token | DestroyToken());
    GetNode().Destroy();
}

} // namespace game
