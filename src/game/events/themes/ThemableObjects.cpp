#include "game/events/themes/ThemableObjects.h"

#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

const RegisterComponent<ThemableObject, ThemableSprite, ThemableLight, SwapperSpriteTest> REGISTERED;

float Share(float timer, float duration) {
    return duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
}

std::string NameOf(const SpritePtr& sprite) {
    return sprite ? sprite->Name() : "nothing";
}

} // namespace

void LightSwap::Describe(Fields<LightSwap>& fields) {
    fields.Optional("ObjectID", &LightSwap::ObjectID);
    fields.Optional("Color", &LightSwap::Color);
    fields.Optional("Intensity", &LightSwap::Intensity);
}

void ThemableObject::Describe(Fields<ThemableObject>& fields) {
    fields.Optional("ObjectID", &ThemableObject::_objectID);
}

void ThemableObject::OnCreated() {
    _startsEnabled = GetNode().IsActive();
    _originalScale = GetNode().LocalScale();
}

Task<> ThemableObject::SetEnabled(bool isEnabled, bool immediate, CancellationToken token) {
    Node& node = GetNode();
    if (immediate) {
        node.SetActive(isEnabled);
        co_return;
    }
    node.SetActive(true);
    _timer = 0;
    const Vec2 target = isEnabled ? _originalScale : Vec2{};
    while (_timer < FADE_DURATION) {
        _timer += Time::Delta();
        node.SetLocalScale(Lerp(_originalScale, target, Share(_timer, FADE_DURATION)));
        co_await NextFrame(token);
    }
    node.SetActive(isEnabled);
}

Task<> ThemableObject::ResetEnabled(bool immediate, CancellationToken token) {
    // An animated hide leaves the object shrunk to nothing; undoing it at once must bring its size back
    // too, or the object would be active and still unseen.
    if (immediate)
        GetNode().SetLocalScale(_originalScale);
    co_await SetEnabled(_startsEnabled, immediate, token);
}

void ThemableSprite::Describe(Fields<ThemableSprite>& fields) {
    fields.Include<ThemableObject>();
    fields.Optional("renderer", &ThemableSprite::_spriteRenderer);
    fields.Optional("ForceNonShaderSwap", &ThemableSprite::ForceNonShaderSwap);
}

void ThemableSprite::OnCreated() {
    ThemableObject::OnCreated();
    if (!_spriteRenderer)
        _spriteRenderer = GetNode().Get<SpriteRenderer>();
    if (!_spriteRenderer)
        throw std::invalid_argument("ThemableSprite " + ObjectID() + " has no sprite renderer");
    _originalSprite = _spriteRenderer->GetSprite();
    _sharedMaterial = _spriteRenderer->GetMaterial();
}

bool ThemableSprite::IsSwappableShader() const {
    return _sharedMaterial == Material::SwappableSprite && !ForceNonShaderSwap;
}

void ThemableSprite::ShowOnly(const SpritePtr& sprite) {
    _spriteRenderer->SetSprite(sprite);
    _spriteRenderer->SetSwap(nullptr, 0);
}

Task<> ThemableSprite::SetSprite(SpritePtr sprite, bool immediate, CancellationToken token) {
    _themeSprite = std::move(sprite);
    if (immediate) {
        Log::Info("Setting sprite immediately for {} to {}", _spriteRenderer->GetNode().Name(),
                  NameOf(_themeSprite));
        // A blend left over from an earlier swap would cover the picture just set.
        ShowOnly(_themeSprite);
        co_return;
    }
    co_await FadeSpriteAsync(FADE_DURATION, _themeSprite, false, token);
}

Task<> ThemableSprite::ResetSprite(bool immediate, CancellationToken token) {
    if (immediate) {
        // The blend too: after a swap through the material the renderer still has its own sprite, and it is
        // the blend that shows the theme's.
        ShowOnly(_originalSprite);
        co_return;
    }
    co_await FadeSpriteAsync(FADE_DURATION, _themeSprite, true, token);
}

Task<> ThemableSprite::FadeSpriteAsync(float duration, SpritePtr targetSprite, bool reverse,
                                       CancellationToken token) {
    if (IsSwappableShader())
        co_await SwapSpriteViaShaderAsync(duration, std::move(targetSprite), reverse, token);
    else
        co_await FadeSpriteOutAndInAsync(duration, reverse ? _originalSprite : std::move(targetSprite),
                                         token);
}

Task<> ThemableSprite::SwapSpriteViaShaderAsync(float duration, SpritePtr targetSprite, bool reverse,
                                                CancellationToken token) {
    // The renderer lays the target's whole picture over its own sprite's rectangle, as a blend of two
    // textures that maps the one picture's corners onto the other's would. Each sprite is painted as a
    // picture of its own, so that mapping is the same for every pair: the target and how far the blend has
    // come are all that change.
    _spriteRenderer->SetSwap(targetSprite, reverse ? 1.0f : 0.0f);
    _timer = 0;
    while (_timer <= duration) {
        const float p = Share(_timer, duration);
        _spriteRenderer->SetSwap(targetSprite, reverse ? 1 - p : p);
        co_await NextFrame(token);
        _timer += Time::Delta();
    }
}

Task<> ThemableSprite::FadeSpriteOutAndInAsync(float duration, SpritePtr targetSprite,
                                               CancellationToken token) {
    const Color start = _spriteRenderer->GetColor();
    const float half = duration * 0.5f;
    _timer = 0;
    while (_timer < half) {
        _spriteRenderer->SetColor(start.WithAlpha(start.a * (1 - Share(_timer, half))));
        _timer += Time::Delta();
        co_await NextFrame(token);
    }
    _spriteRenderer->SetColor(start.WithAlpha(0));
    if (targetSprite)
        _spriteRenderer->SetSprite(targetSprite);
    else
        Log::Warning("Target sprite was null when trying to change. Fade might look odd.");
    _timer = 0;
    while (_timer < half) {
        _spriteRenderer->SetColor(start.WithAlpha(start.a * Share(_timer, half)));
        _timer += Time::Delta();
        co_await NextFrame(token);
    }
    _spriteRenderer->SetColor(start);
}

void ThemableLight::Describe(Fields<ThemableLight>& fields) {
    fields.Include<ThemableObject>();
}

void ThemableLight::OnCreated() {
    ThemableObject::OnCreated();
    _light2D = GetNode().Get<Light2D>();
    if (!_light2D)
        throw std::invalid_argument("ThemableLight " + ObjectID() + " has no light");
    _initialSettings = {.Color = _light2D->GetColor(), .Intensity = _light2D->Intensity()};
}

Task<> ThemableLight::SetLight(bool immediate, LightSwap lightSwap, CancellationToken token) {
    if (immediate) {
        _light2D->SetColor(lightSwap.Color);
        _light2D->SetIntensity(lightSwap.Intensity);
        co_return;
    }
    const Color startColor = _light2D->GetColor();
    const float startIntensity = _light2D->Intensity();
    _timer = 0;
    while (_timer < FADE_DURATION) {
        _timer += Time::Delta();
        const float t = Share(_timer, FADE_DURATION);
        // The last pass lands on the values themselves, which the sum of floats would miss by a little.
        _light2D->SetColor(t < 1 ? startColor + (lightSwap.Color - startColor) * t : lightSwap.Color);
        _light2D->SetIntensity(t < 1 ? startIntensity + (lightSwap.Intensity - startIntensity) * t
                                     : lightSwap.Intensity);
        co_await NextFrame(token);
    }
}

Task<> ThemableLight::ResetLight(bool immediate, CancellationToken token) {
    co_await SetLight(immediate, _initialSettings, token);
}

void SwapperSpriteTest::Describe(Fields<SwapperSpriteTest>& fields) {
    fields.Optional("themableSprite", &SwapperSpriteTest::_themableSprite);
    fields.Add("fadeToSprite", &SwapperSpriteTest::_fadeToSprite);
    fields.Optional("ForceImmediate", &SwapperSpriteTest::ForceImmediate);
}

void SwapperSpriteTest::OnCreated() {
    if (!_themableSprite)
        _themableSprite = GetNode().Get<ThemableSprite>();
}

void SwapperSpriteTest::Start() {
    SwapLoop(DestroyToken()).Forget();
}

Task<> SwapperSpriteTest::SwapLoop(CancellationToken token) {
    while (true) {
        co_await _themableSprite->SetSprite(_fadeToSprite, ForceImmediate, token);
        co_await Delay(1, token);
        co_await _themableSprite->ResetSprite(ForceImmediate, token);
        co_await Delay(1, token);
    }
}

} // namespace game
