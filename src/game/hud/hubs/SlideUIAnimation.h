#pragma once

#include "engine/animation/Ease.h"
#include "game/Prelude.h"

namespace game {

/// An awaitable animation of a screen element, which its screen plays as it opens or closes.
class UIAnimationBase : public Component {
public:
    /// Ends as cancelled, with the element where it stopped, when the token is cancelled.
    virtual Task<> PlayAsync(CancellationToken token) = 0;
};

/// Puts the element at one local x at once and moves it to another. The element is its own node unless a
/// target is named, so that an element can have one animation to come in and another to go.
class SlideUIAnimation final : public UIAnimationBase {
public:
    static void Describe(Fields<SlideUIAnimation>& fields);

    Task<> PlayAsync(CancellationToken token) override;

private:
    Ref<Node> _target;
    float _xStartPosition = 0;
    float _xTargetPosition = 0;
    float _duration = 0.3f;
    Ease _ease = Ease::OutQuad;
};

} // namespace game
