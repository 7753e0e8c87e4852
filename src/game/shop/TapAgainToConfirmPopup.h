#pragma once

#include "engine/animation/Tween.h"
#include "game/Prelude.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// How a tap-again bubble grows, rises and fades. The scene may change any of them.
struct TapAgainTimings {
    float Duration = 0.5f;
    float ScaleUp = 1;
    float ScaleDown = 0;
    float Alpha = 1;
    /// How far the bubble rises.
    float YEnd = 150;
    /// Between the end of the rise and the fade.
    float FadeDelay = 2;
    /// Between the end of the growth and the rise.
    float MovingUpDelay = 0.3f;
    /// Added to where the bubble stands before it rises.
    float YStartingOffset = 105;

    static void Describe(Fields<TapAgainTimings>& fields);
    /// Grows, rises from `startY` by `rise` (`YEnd` where none is given) and fades the box; 3.8 s with the
    /// defaults.
    Tween Build(const Ref<Object>& owner, const Ref<Node>& box, const Ref<CanvasGroup>& group, float startY,
                std::optional<float> rise = std::nullopt) const;
};

/// The bubble that a spend button shows after its first tap. While it lives, a second tap on the button
/// confirms; when it is gone the button starts again from the first tap.
class TapAgainToConfirmPopup final : public Component, public TapAgainTimings {
public:
    static void Describe(Fields<TapAgainToConfirmPopup>& fields);

    /// Plays the whole show; cancelling the token kills it and throws.
    Task<> PlayMoveUpAnimation(CancellationToken token);
    /// Ends a show that is playing, without its closed event, and puts the bubble away. Does nothing
    /// otherwise.
    void StopTapAgainDialogBoxSequence();
    bool IsPlaying() const { return _sequence.IsActive(); }

    /// When a show has played to its end.
    Event<> OnTapAgainToConfirmClosedEvent;

private:
    void OnCreated() override;
    void ResetBubble();
    /// Where the bubble stands beside its button, in its parent's units, when where it would rise to lies
    /// under the HUD or off the screen and a side of the button is clear; nothing when it may rise.
    std::optional<Vec2> PlaceBeside();

    Ref<CanvasGroup> _canvasGroup;
    Tween _sequence;
    /// Its tail, which points down at the button from above, and is hidden while it stands beside it.
    Ref<Node> _tail;
};

/// The same bubble for a box that its owner places, at a height it chooses.
class TapAgainDialogBox final : public Component, public TapAgainTimings {
public:
    static void Describe(Fields<TapAgainDialogBox>& fields);

    /// Returns at once; `OnDialogClosed` follows the show.
    void DisplayDialogBox(float yPosition);
    void StopTabAgainDialogBoxSequence();

    Event<> OnDialogClosed;

private:
    void PutAway();

    Ref<Node> _dialogBox;
    Ref<CanvasGroup> _canvasGroup;
    Tween _sequence;
};

} // namespace game
