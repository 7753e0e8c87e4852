#pragma once

#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace engine {
class Light2D;
class SpriteRenderer;
enum class Material;
} // namespace engine

namespace game {

/// A colour and a strength for one of the map's lights, as a theme gives it or as the light began.
struct LightSwap {
    static void Describe(Fields<LightSwap>& fields);

    /// The id of the map's `ThemableLight`; empty for the state a light remembers of itself.
    std::string ObjectID;
    engine::Color Color = engine::Color::White();
    float Intensity = 1;
};

/// Something in the map that a theme may hide. It remembers how it began, so that each change can be
/// undone; a change is either at once or spread over `FADE_DURATION`.
class ThemableObject : public Component {
public:
    static void Describe(Fields<ThemableObject>& fields);

    /// The length of every animated change, in seconds.
    static constexpr float FADE_DURATION = 5.0f;

    /// The id by which a theme names it; unique within the map.
    const std::string& ObjectID() const { return _objectID; }

    /// Shows or hides it. At once, only the active state changes; otherwise a hide shrinks it to nothing
    /// first, and a show is at its own size from the start.
    Task<> SetEnabled(bool isEnabled, bool immediate, CancellationToken token);
    /// Back as it began, size and all.
    Task<> ResetEnabled(bool immediate, CancellationToken token);

protected:
    void OnCreated() override;

    std::string _objectID;
    bool _startsEnabled = true;
    Vec2 _originalScale{1, 1};
    /// Shared by every animation of the object: the newest one starts it again.
    float _timer = 0;
};

/// A map picture that a theme may swap for one of its own. On the swappable material it cross-fades
/// without changing the renderer's sprite; otherwise it fades out, changes and fades back in.
class ThemableSprite final : public ThemableObject {
public:
    static void Describe(Fields<ThemableSprite>& fields);

    Task<> SetSprite(SpritePtr sprite, bool immediate, CancellationToken token);
    /// Back to the picture it began with.
    Task<> ResetSprite(bool immediate, CancellationToken token);

    bool IsSwappableShader() const;
    const Ref<SpriteRenderer>& Renderer() const { return _spriteRenderer; }

private:
    void OnCreated() override;

    Task<> FadeSpriteAsync(float duration, SpritePtr targetSprite, bool reverse, CancellationToken token);
    /// Blends towards `targetSprite`, or back from it when `reverse`; the renderer keeps its own sprite.
    Task<> SwapSpriteViaShaderAsync(float duration, SpritePtr targetSprite, bool reverse,
                                    CancellationToken token);
    Task<> FadeSpriteOutAndInAsync(float duration, SpritePtr targetSprite, CancellationToken token);
    /// The renderer's own sprite, with no blend over it.
    void ShowOnly(const SpritePtr& sprite);

    Ref<SpriteRenderer> _spriteRenderer;
    SpritePtr _originalSprite;
    SpritePtr _themeSprite;
    engine::Material _sharedMaterial{};
    /// Fades even where the material could blend.
    bool ForceNonShaderSwap = false;
};

/// One of the map's lights, which a theme may recolour.
class ThemableLight final : public ThemableObject {
public:
    static void Describe(Fields<ThemableLight>& fields);

    Task<> SetLight(bool immediate, LightSwap lightSwap, CancellationToken token);
    /// Back to the colour and strength it began with.
    Task<> ResetLight(bool immediate, CancellationToken token);

private:
    void OnCreated() override;

    Ref<Light2D> _light2D;
    LightSwap _initialSettings;
};

/// For developers: swaps a picture to and fro every second, to judge a swap by eye.
class SwapperSpriteTest final : public Component {
public:
    static void Describe(Fields<SwapperSpriteTest>& fields);

private:
    void OnCreated() override;
    void Start() override;
    Task<> SwapLoop(CancellationToken token);

    Ref<ThemableSprite> _themableSprite;
    SpritePtr _fadeToSprite;
    bool ForceImmediate = false;
};

} // namespace game
