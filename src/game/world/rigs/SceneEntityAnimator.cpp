/*
 * Turns one request into a row of tracks on the rig: the first repetition plays at once, the
 * others queue behind it, and a finite request closes with one more queued entry.
 */
#include "game/world/rigs/SceneEntityAnimator.h"

#include "engine/animation/rig/Rig.h"

namespace game {
namespace {
const RegisterComponent<SceneEntityAnimator> REGISTERED;
}

void SceneEntityAnimator::Describe(Fields<SceneEntityAnimator>& fields) {
    fields.Add("rig", &SceneEntityAnimator::_skeletonAnimation);
    fields.Optional("smoothTime", &SceneEntityAnimator::_defaultSmoothTime);
}

void SceneEntityAnimator::PlayAnimation(const std::string& animationName, int loop, bool smooth,
                                        float animationSpeed, std::function<void()> onAnimationEnded,
                                        std::optional<float> animationProgress) {
    // Returning here also keeps the blend below from dividing by zero.
    if (animationSpeed == 0)
        return;

    const bool forever = loop == 0 || loop == -1;
    RigTrackPtr track;
    // A loop of 3 makes one Play and two Queue calls.
    for (int repetition = 0; repetition < std::max(loop, 1); ++repetition) {
        track = repetition == 0 ? _skeletonAnimation->Play(animationName, forever)
                                : _skeletonAnimation->Queue(animationName, false);
        track->speed = std::abs(animationSpeed);
        track->reverse = animationSpeed < 0;
        // A share of the time a repetition really takes: 4 s at speed 2 with a share of 0.25
        // blends for 0.5 s.
        track->blend = smooth ? _defaultSmoothTime * track->Length() / track->speed : 0;
        track->time = animationProgress.value_or(0) * track->Length();
    }
    if (onAnimationEnded)
        track->OnInterrupt.Add(this, std::move(onAnimationEnded));
    if (!forever)
        _skeletonAnimation->Queue("", false)->blend = 0;
}

} // namespace game
