#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/input/PointerEvent.h"
#include "foundation/constants/FishConfigs.h"
#include "game/Prelude.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class PolygonCollider;
} // namespace engine

// Small animations that scenes and templates put on their objects. Each is set up by its fields and plays
// on its own.

namespace game {

/// Bobs its object up and down from where it stands.
class BounceSpriteAnimation final : public Component {
public:
    static void Describe(Fields<BounceSpriteAnimation>& fields);

    /// Takes where the object stands now as the bottom of the bounce, and starts again from there.
    void UpdateLocalStartPosition();
    void StopAnimation() { _rotationSequence.Kill(); }
    Vec2 LocalStartPosition() const { return _localStartPosition; }

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { StopAnimation(); }
    void StartAnimation();

    float _additiveHeightValue = 10;
    float _duration = 1;
    int _loopAmount = Tween::FOREVER;
    LoopType _loopType = LoopType::Yoyo;
    Ease _ease = Ease::InOutSine;
    bool _onlyWhenEnabled = false;
    Tween _rotationSequence;
    /// Zero until it has been taken.
    Vec2 _localStartPosition{};
    float _endYPoint = 0;
};

/// Fades a group out after a wait, and then hides its object.
class FadeOutAndDisable final : public Component {
public:
    static void Describe(Fields<FadeOutAndDisable>& fields);

    /// Fades from whatever the group shows now.
    void StartSequence();
    /// Stops where it is, leaving the object shown.
    void StopSequence() { _fadeSequence.Kill(); }

private:
    Ref<CanvasGroup> _canvasGroup;
    float _delayBeforeFade = 0;
    float _fadeDuration = 2;
    bool _disableObjectAfterFade = true;
    Tween _fadeSequence;
};

/// Pushes a button's face down and away from its shadow while it is held.
class ButtonPressAnimation final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Fields<ButtonPressAnimation>& fields);

    bool Allowed() const;
    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;

private:
    void OnCreated() override;
    void Start() override;

    Ref<Node> _target;
    Vec2 _offset{2, -2};
    /// A shadow of its own under the face, hidden while pressed.
    Ref<Node> _shadow;
    Vec2 _startPosition{};
    Ref<Button> _button;
};

/// Two objects of which one shows at a time, such as a tab's look when chosen and when not.
class ToggleObjectPair final : public Component {
public:
    static void Describe(Fields<ToggleObjectPair>& fields);

    void Select();
    void Deselect();

private:
    Ref<Node> _selected;
    Ref<Node> _deselected;
};

/// Gives its object a knock every few seconds, for ever.
class SimplePunchRotateAnimation final : public Component {
public:
    static void Describe(Fields<SimplePunchRotateAnimation>& fields);

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Node> _target;
    /// Degrees.
    float _punchSize = 90;
    float _punchDuration = 1.5f;
    int _vibrato = 10;
    float _elasticity = 1;
    float _cooldown = 3;
    Tween _sequence;
};

/// Turns its object on and on, by a set angle each time.
class SimpleRotateAnimation final : public Component {
public:
    static void Describe(Fields<SimpleRotateAnimation>& fields);

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _rotationSequence.Kill(); }
    void BuildRotation();

    float _vectorRotationStartPoint = 0;
    float _vectorRotationEndPoint = 360;
    float _duration = 1;
    int _loopAmount = Tween::FOREVER;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Linear;
    bool _onlyWhenEnabled = false;
    Tween _rotationSequence;
};

/// A tiled picture that scrolls without end.
class ScrollingTileableImage final : public Component {
public:
    static void Describe(Fields<ScrollingTileableImage>& fields);

    static constexpr float SENSIBLE_SCROLL_AMOUNT = 0.025f;

    Vec2 offset{};

private:
    void Start() override;
    void Update() override;

    Ref<Image> _image;
    Vec2 _offsetPerSecond{SENSIBLE_SCROLL_AMOUNT, SENSIBLE_SCROLL_AMOUNT};
};

/// The names of the gacha digger's animations, which are its animator's triggers.
enum class BeaverAnimationNames { DigStart, DigEnd, Snack };

/// The gacha digger: digs when told, and has a snack now and then while it waits.
class BeaverAnimation final : public Component {
public:
    static void Describe(Fields<BeaverAnimation>& fields);

    void PlayAnimation(BeaverAnimationNames animationName);

private:
    void Start() override;
    void Update() override;

    Ref<Animator> _beaverAnimator;
    ValueRange _snackGap{20, 30};
    float _snackTimer = 0;
};

/// Outlines a polygon collider for whoever lays out a scene. The game itself draws nothing of it.
class DrawPolygonCollider final : public Component {
public:
    static void Describe(Fields<DrawPolygonCollider>& fields);

private:
    Ref<PolygonCollider> _collider;
    Color _colour = Color::White();
};

} // namespace game
