/*
 * Slides a node along its local x axis as one awaited tween, built from the five described fields
 * and tied to the caller's token.
 */
#include "game/hud/hubs/SlideUIAnimation.h"

#include "engine/animation/Tweens.h"

namespace game {

const RegisterComponent<SlideUIAnimation> REGISTERED;

void SlideUIAnimation::Describe(Fields<SlideUIAnimation>& fields) {
    fields.Optional("target", &SlideUIAnimation::_target);
    fields.Optional("xStartPosition", &SlideUIAnimation::_xStartPosition);
    fields.Optional("xTargetPosition", &SlideUIAnimation::_xTargetPosition);
    fields.Optional("duration", &SlideUIAnimation::_duration);
    fields.Optional("ease", &SlideUIAnimation::_ease);
}

Task<> SlideUIAnimation::PlayAsync(CancellationToken token) {
    // With no target the component moves its own node; the reference stays in the coroutine's
    // frame until the tween has ended.
    const Ref<Node> node = _target ? _target : Ref<Node>(&GetNode());
    co_await Tweens::LocalMoveX(node, _xTargetPosition, _duration)
        .From(_xStartPosition)
        .With(_ease)
        .Until(std::move(token))
        .AsTask();
}

} // namespace game
