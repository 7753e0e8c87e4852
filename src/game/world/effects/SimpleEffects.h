#pragma once

#include "engine/animation/AnimationCurve.h"
#include "game/creatures/camera/ITouchTarget.h"

// Small reusable effects for the things of the pond and of its themes.

namespace engine {
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace game {

enum class BobType { SineWave, Curve };

/// Bobs its node up and down about where it started.
class SimpleBobber final : public Component {
public:
    static void Describe(Fields<SimpleBobber>& fields);

    /// How far the node is from its start at a moment of game time.
    float OffsetAt(double time) const;

private:
    void Start() override { _startingVector = GetNode().LocalPosition(); }
    void Update() override;

    float _bobHeight = 0.5f;
    float _loopDuration = 1;
    float _offsetTime = 0;
    BobType _bobType = BobType::SineWave;
    AnimationCurve _bobCurve;
    Vec2 _startingVector{};
};

/// Makes a sprite's alpha come and go while it is switched on.
class SimpleSpriteFlicker final : public Component {
public:
    static void Describe(Fields<SimpleSpriteFlicker>& fields);

    void SetActive(bool isEnabled) { _isEnabled = isEnabled; }
    float AlphaAt(double time) const;

private:
    void OnCreated() override;
    void Update() override;

    float _loopDuration = 1;
    float _offsetTime = 0;
    BobType _flickerType = BobType::SineWave;
    AnimationCurve _flickerCurve;
    float _minAlpha = 0.5f;
    float _maxAlpha = 1;
    Ref<SpriteRenderer> _spriteRenderer;
    Color _originalColor;
    float _curveValue = 0;
    bool _isEnabled = false;
};

enum class FadeType { FadeSprite, GrowScale };

/// Something that appears and goes by fading its sprites or growing from nothing, as a theme comes and goes.
class SimpleFadeInObject final : public Component {
public:
    static void Describe(Fields<SimpleFadeInObject>& fields);

    struct StartingColor {
        Color color;
        Ref<SpriteRenderer> renderer;
        Ref<SimpleSpriteFlicker> flicker;
    };

    Task<> FadeAsync(float duration, bool fadeIn, CancellationToken token);
    Task<> FadeAsSpriteAsync(float duration, bool fadeIn, CancellationToken token);
    Task<> FadeWithScaleAsync(float duration, bool fadeIn, CancellationToken token);
    /// For an object that is only particles: starts or stops their emission, and takes the time.
    Task<> FadeEmissionAsync(std::vector<Ref<ParticleSystem>> particles, float duration, bool fadeIn,
                             CancellationToken token);
    /// Each sprite at its own colour, its alpha times `percent`.
    void SetFadePercent(float percent);
    void SetFadeColor(Color color);
    void EnableSpriteFlickers(bool enable);
    void FindSpriteRenderers();
    void FindStartingColours();

private:
    void OnCreated() override;
    void Start() override;
    /// 1 at once for no time.
    static float Progress(float timer, float duration);

    bool _fadeInOnStart = false;
    FadeType _fadeMethod = FadeType::FadeSprite;
    Vec2 _startingScale{1, 1};
    std::vector<Ref<SpriteRenderer>> _spriteRenderers;
    std::vector<StartingColor> _startingColors;
};

/// Steps through its looks with each tap, one shown at a time.
class SimpleSwitchableObject final : public Component, public ITouchTarget {
public:
    static void Describe(Fields<SimpleSwitchableObject>& fields);

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr&) override;
    /// Throws outside the looks.
    void SetState(int stateIndex);
    int CurrentStateIndex() const { return _currentStateIndex; }

private:
    void OnCreated() override;

    std::vector<Ref<Node>> _switchStates;
    int _currentStateIndex = 0;
};

} // namespace game
