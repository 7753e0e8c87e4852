#pragma once

#include "engine/animation/rig/Rig.h"
#include "game/Prelude.h"

/// Ways to play a rig, in the world or on a screen.
namespace game::SkeletonAnimationExtensions {

/// Ends with the animation. Throws `Cancelled` as soon as another replaces it, the token is cancelled or the
/// rig is destroyed; with a token that is cancelled already, nothing is played.
Task<> PlayOnceAsync(Ref<Rig> skeleton, std::string animationName, float speed = 1,
                     CancellationToken token = {});
/// Leaves the animation alone, speed and all, when it is playing already.
void PlayLoop(Rig& skeleton, std::string_view animationName, float speed = 1);
bool HasAnimationWithName(const Rig& skeleton, std::string_view animationName);
/// False while it is frozen.
bool IsPlaying(const Rig& skeleton, std::string_view animationName);
/// The longer side of the present pose.
float GetCurrentSkeletonSize(const Rig& skeleton);

} // namespace game::SkeletonAnimationExtensions
