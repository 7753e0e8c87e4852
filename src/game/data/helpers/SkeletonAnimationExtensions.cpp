/*
 * Small helpers that play a rig and ask about it, without state of their own.
 */
#include "game/data/helpers/SkeletonAnimationExtensions.h"

namespace game::SkeletonAnimationExtensions {

Task<> PlayOnceAsync(Ref<Rig> skeleton, std::string animationName, float speed, CancellationToken token) {
    if (!skeleton || token.IsCancelled())
        throw Cancelled();
    co_await skeleton->PlayOnce(animationName, speed, token);
    // The rig may be destroyed during the wait, so it is tested again before the caller goes on.
    if (!skeleton || token.IsCancelled())
        throw Cancelled();
}

void PlayLoop(Rig& skeleton, std::string_view animationName, float speed) {
    // A frozen track does not count as playing, so asking for the same loop again starts it afresh
    // at the given speed.
    if (!IsPlaying(skeleton, animationName))
        skeleton.Play(animationName, true)->speed = speed;
}

bool HasAnimationWithName(const Rig& skeleton, std::string_view animationName) {
    return skeleton.HasAnimation(animationName);
}

bool IsPlaying(const Rig& skeleton, std::string_view animationName) {
    const RigTrackPtr& track = skeleton.Current();
    return track && track->Name() == animationName && track->speed != 0;
}

float GetCurrentSkeletonSize(const Rig& skeleton) {
    const Vec2 size = skeleton.PoseBounds().Size();
    return std::max(size.x, size.y);
}

} // namespace game::SkeletonAnimationExtensions
