/*
 * Turns two groups of sprites in opposite directions and fades them in and out together. StartRays
 * begins the fade-in and the spin loop; FadeOutAsync reverses the fade, waits for it and then
 * switches the nodes off. The renderer lists are gathered on first use: the fades and the spin
 * check _initialised themselves, so callers need not call Initialise first.
 */
#include "game/world/effects/EggRays.h"

#include "engine/animation/Tweens.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {
const RegisterComponent<EggRays> REGISTERED;

void SetAlpha(const Ref<SpriteRenderer>& renderer, float alpha) {
    Color color = renderer->GetColor();
    color.a = alpha;
    renderer->SetColor(color);
}

} // namespace

void EggRays::Describe(Fields<EggRays>& fields) {
    fields.Add("clockwise", &EggRays::_clockwiseRays);
    fields.Add("antiClockwise", &EggRays::_antiClockwiseRays);
    fields.Optional("spinSpeed", &EggRays::_spinSpeed);
}

void EggRays::Initialise() {
    _cwSpriteRenderer = _clockwiseRays->GetAll<SpriteRenderer>();
    _acwSpriteRenderer = _antiClockwiseRays->GetAll<SpriteRenderer>();
    // Both fans start clear, so nothing shows before the first fade-in.
    for (const auto* renderers : {&_cwSpriteRenderer, &_acwSpriteRenderer})
        for (const Ref<SpriteRenderer>& renderer : *renderers)
            SetAlpha(renderer, 0);
    _initialised = true;
}

void EggRays::StartRays() {
    FadeIn();
    // One spin at a time, however often the rays are started.
    PlayEffectAsync(_spin.Renew(DestroyToken())).Forget();
}

void EggRays::FadeIn() {
    if (!_initialised)
        Initialise();
    // FadeOutAsync leaves both fans inactive, so a restart has to switch them on again.
    _clockwiseRays->SetActive(true);
    _antiClockwiseRays->SetActive(true);
    // The two fans carry the same number of pictures, which fade in pairs.
    for (size_t i = 0; i < _cwSpriteRenderer.size(); ++i)
        for (const Ref<SpriteRenderer>& renderer : {_cwSpriteRenderer[i], _acwSpriteRenderer.at(i)}) {
            SetAlpha(renderer, 0);
            Tweens::Fade(renderer, 1, FADE_SECONDS).Until(DestroyToken());
        }
}

Task<> EggRays::PlayEffectAsync(CancellationToken token) {
    if (!_initialised)
        Initialise();
    while (_clockwiseRays && _antiClockwiseRays) {
        // Degrees for this frame: at a spin speed of 1 and a frame of 0.02 s, 10 * 1 * 0.02 = 0.2.
        // Scaling by the frame time keeps the rate the same at any frame rate.
        const float turn = SPIN_RATE * _spinSpeed * Time::Delta();
        _clockwiseRays->SetLocalRotation(_clockwiseRays->LocalRotation() - turn);
        _antiClockwiseRays->SetLocalRotation(_antiClockwiseRays->LocalRotation() + turn);
        co_await NextFrame(token);
    }
}

Task<> EggRays::FadeOutAsync(CancellationToken token) {
    if (!_initialised)
        Initialise();
    for (size_t i = 0; i < _cwSpriteRenderer.size(); ++i)
        for (const Ref<SpriteRenderer>& renderer : {_cwSpriteRenderer[i], _acwSpriteRenderer.at(i)}) {
            SetAlpha(renderer, 1);
            Tweens::Fade(renderer, 0, FADE_SECONDS).Until(token);
        }
    // The nodes go inactive only after the full length of the fade, or the rays would vanish at
    // once.
    co_await Delay(FADE_SECONDS, token | DestroyToken());
    _clockwiseRays->SetActive(false);
    _antiClockwiseRays->SetActive(false);
    GetNode().SetActive(false);
}

} // namespace game
