/*
 * Holds four small components that animate their node: a vertical bob, an alpha flicker, a fade or
 * growth in and out, and a set of looks switched by taps. The bob and the flicker are worked out
 * from game time alone, so they keep no running phase. The fader records each sprite's starting
 * colour and flicker when it is created and works from these records. It switches the flickers off
 * while it fades sprites, because both write the same alpha.
 */
#include "game/world/effects/SimpleEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <numbers>

namespace game {
namespace {

const RegisterComponent<SimpleBobber, SimpleSpriteFlicker, SimpleFadeInObject, SimpleSwitchableObject>
    REGISTERED;

constexpr float TAU = 2 * std::numbers::pi_v<float>;

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

} // namespace

void SimpleBobber::Describe(Fields<SimpleBobber>& fields) {
    fields.Optional("height", &SimpleBobber::_bobHeight);
    fields.Optional("loopDuration", &SimpleBobber::_loopDuration);
    fields.Optional("offsetTime", &SimpleBobber::_offsetTime);
    fields.Optional("type", &SimpleBobber::_bobType);
    fields.Optional("curve", &SimpleBobber::_bobCurve);
}

float SimpleBobber::OffsetAt(double time) const {
    // Counts in loops, not seconds: at time 3, with a loop of 2 and an offset of 0.25, u is 1.75.
    // The loop duration must not be 0.
    const float u = static_cast<float>(time / _loopDuration) + _offsetTime;
    // The sine spans the height from its lowest to its highest point, so a height of 0.5 gives
    // -0.25 to 0.25. A curve is multiplied by the whole height, and its own values set the range.
    return _bobType == BobType::Curve ? _bobCurve.Evaluate(u) * _bobHeight
                                      : std::sin(TAU * u) * _bobHeight * 0.5f;
}

void SimpleBobber::Update() {
    // Set from the start point each frame, not added to the last position, so no error builds up.
    GetNode().SetLocalPosition(_startingVector + Vec2{0, OffsetAt(Time::Now())});
}

void SimpleSpriteFlicker::Describe(Fields<SimpleSpriteFlicker>& fields) {
    fields.Optional("loopDuration", &SimpleSpriteFlicker::_loopDuration);
    fields.Optional("offsetTime", &SimpleSpriteFlicker::_offsetTime);
    fields.Optional("type", &SimpleSpriteFlicker::_flickerType);
    fields.Optional("curve", &SimpleSpriteFlicker::_flickerCurve);
    fields.Optional("minAlpha", &SimpleSpriteFlicker::_minAlpha);
    fields.Optional("maxAlpha", &SimpleSpriteFlicker::_maxAlpha);
}

void SimpleSpriteFlicker::OnCreated() {
    _spriteRenderer = GetNode().Get<SpriteRenderer>();
    if (_spriteRenderer)
        _originalColor = _spriteRenderer->GetColor();
}

float SimpleSpriteFlicker::AlphaAt(double time) const {
    const float u = static_cast<float>(time / _loopDuration) + _offsetTime;
    // The curve's value is the alpha itself; the minimum and maximum bound only the sine.
    if (_flickerType == BobType::Curve)
        return _flickerCurve.Evaluate(u);
    // Brings the sine from -1..1 to 0..1 and then into the alpha range: with 0.5 and 1, a sine of
    // 0 gives 0.5 + 0.5 * 0.5 = 0.75.
    return _minAlpha + std::clamp(std::sin(TAU * u) * 0.5f + 0.5f, 0.0f, 1.0f) * (_maxAlpha - _minAlpha);
}

void SimpleSpriteFlicker::Update() {
    if (!_isEnabled || !_spriteRenderer)
        return;
    _curveValue = AlphaAt(Time::Now());
    // Only the alpha follows the flicker. The rest is the colour read at creation, so a tint given
    // later is overwritten while the flicker runs.
    _originalColor.a = std::clamp(_curveValue, 0.0f, 1.0f);
    _spriteRenderer->SetColor(_originalColor);
}

void SimpleFadeInObject::Describe(Fields<SimpleFadeInObject>& fields) {
    fields.Optional("fadeInOnStart", &SimpleFadeInObject::_fadeInOnStart);
    fields.Optional("method", &SimpleFadeInObject::_fadeMethod);
    fields.Optional("sprites", &SimpleFadeInObject::_spriteRenderers);
}

void SimpleFadeInObject::OnCreated() {
    // The scale and the colours have to be recorded before the object is hidden below, or a later
    // fade would bring back zeros.
    _startingScale = GetNode().LocalScale();
    // Sprites named in the fields take precedence; the children are searched only when there are
    // none.
    if (_fadeMethod == FadeType::FadeSprite && _spriteRenderers.empty())
        FindSpriteRenderers();
    FindStartingColours();
    if (_fadeMethod == FadeType::FadeSprite)
        SetFadePercent(0);
    else
        GetNode().SetLocalScale(Vec2{});
}

void SimpleFadeInObject::Start() {
    if (_fadeInOnStart)
        FadeAsync(1, true, DestroyToken()).Forget();
}

void SimpleFadeInObject::FindSpriteRenderers() {
    _spriteRenderers = GetNode().GetAllInChildren<SpriteRenderer>();
}

void SimpleFadeInObject::FindStartingColours() {
    _startingColors.clear();
    for (const Ref<SpriteRenderer>& renderer : _spriteRenderers)
        _startingColors.push_back(
            {renderer->GetColor(), renderer, renderer->GetNode().Get<SimpleSpriteFlicker>()});
}

void SimpleFadeInObject::SetFadePercent(float percent) {
    // The share runs from 0 to 1, not to 100. A sprite whose own alpha is 0.6 stands at 0.3
    // halfway.
    for (const StartingColor& start : _startingColors)
        if (start.renderer)
            start.renderer->SetColor(WithAlpha(start.color, start.color.a * percent));
}

void SimpleFadeInObject::SetFadeColor(Color color) {
    for (const Ref<SpriteRenderer>& renderer : _spriteRenderers)
        renderer->SetColor(color);
}

void SimpleFadeInObject::EnableSpriteFlickers(bool enable) {
    for (const StartingColor& start : _startingColors)
        if (start.flicker)
            start.flicker->SetActive(enable);
}

float SimpleFadeInObject::Progress(float timer, float duration) {
    return duration == 0 ? 1 : std::clamp(timer / duration, 0.0f, 1.0f);
}

Task<> SimpleFadeInObject::FadeAsync(float duration, bool fadeIn, CancellationToken token) {
    GetNode().SetActive(true);
    // Tries sprites first, then particles, then scale, so an object set to FadeSprite that has
    // neither sprites nor particles still appears and goes by its size.
    if (_fadeMethod == FadeType::FadeSprite && !_spriteRenderers.empty())
        co_await FadeAsSpriteAsync(duration, fadeIn, token);
    else if (const auto particles = GetNode().GetAllInChildren<ParticleSystem>();
             _fadeMethod == FadeType::FadeSprite && !particles.empty())
        co_await FadeEmissionAsync(particles, duration, fadeIn, token);
    else
        co_await FadeWithScaleAsync(duration, fadeIn, token);
}

Task<> SimpleFadeInObject::FadeEmissionAsync(std::vector<Ref<ParticleSystem>> particles, float duration,
                                             bool fadeIn, CancellationToken token) {
    // Falling snow or petals come and go by their emission: shrinking the emitter would bunch them into a
    // point, and the ones that have fallen live out their lives.
    for (const Ref<ParticleSystem>& system : particles)
        fadeIn ? system->Play() : system->Stop();
    // Keeps this call as long as the other fades, so a caller can await them all alike.
    co_await Delay(duration, token);
}

Task<> SimpleFadeInObject::FadeAsSpriteAsync(float duration, bool fadeIn, CancellationToken token) {
    EnableSpriteFlickers(false);
    SetFadePercent(fadeIn ? 0 : 1);
    float timer = 0;
    // The body runs at least once, so a duration of 0 still sets the end state. With 1 s and
    // frames of 0.25 s the steps are 0.25, 0.5, 0.75 and 1, and the last is set before the loop
    // ends.
    do {
        timer += Time::Delta();
        const float t = Progress(timer, duration);
        SetFadePercent(fadeIn ? t : 1 - t);
        co_await NextFrame(token);
    } while (timer < duration);
    // After a fade-out the flickers stay off, or they would bring the sprites' alpha back.
    if (fadeIn)
        EnableSpriteFlickers(true);
}

Task<> SimpleFadeInObject::FadeWithScaleAsync(float duration, bool fadeIn, CancellationToken token) {
    float timer = 0;
    do {
        timer += Time::Delta();
        const float t = Progress(timer, duration);
        // Worked out from the recorded scale, so repeated fades do not drift.
        GetNode().SetLocalScale(_startingScale * std::clamp(fadeIn ? t : 1 - t, 0.0f, 1.0f));
        co_await NextFrame(token);
    } while (timer < duration);
}

void SimpleSwitchableObject::Describe(Fields<SimpleSwitchableObject>& fields) {
    fields.Add("states", &SimpleSwitchableObject::_switchStates);
}

void SimpleSwitchableObject::OnCreated() {
    // OnTap takes a remainder by the number of looks, which must therefore not be 0.
    if (_switchStates.empty())
        throw std::invalid_argument("SwitchStates must hold at least one scene object");
    // Agrees with _currentStateIndex, which starts at 0.
    for (size_t i = 0; i < _switchStates.size(); ++i)
        _switchStates[i]->SetActive(i == 0);
}

void SimpleSwitchableObject::OnTap(const PointerEventPtr&) {
    // Wraps round: with three looks the taps give 1, 2, 0 and 1 again.
    SetState((_currentStateIndex + 1) % static_cast<int>(_switchStates.size()));
}

void SimpleSwitchableObject::SetState(int stateIndex) {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(_switchStates.size()))
        throw std::out_of_range("stateIndex: State index is out of range.");
    // The old look goes off before the new one comes on, so choosing the current look again leaves
    // it shown.
    _switchStates.at(_currentStateIndex)->SetActive(false);
    _switchStates[stateIndex]->SetActive(true);
    _currentStateIndex = stateIndex;
}

} // namespace game
