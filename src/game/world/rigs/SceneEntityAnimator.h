#pragma once

#include "game/Prelude.h"

namespace engine {
class Rig;
class RigTrack;
} // namespace engine

namespace game {

/// Plays a rig's animations a number of times over, forwards or backwards.
class SceneEntityAnimator final : public Component {
public:
    static void Describe(Fields<SceneEntityAnimator>& fields);

    /// A `loop` of 0 or -1 goes on for ever; after any other the rig returns to rest. A negative speed
    /// plays backwards, and 0 does nothing at all. `onAnimationEnded` runs when something takes the place
    /// of the last repetition. `animationProgress` is the share of the animation to skip.
    void PlayAnimation(const std::string& animationName, int loop, bool smooth = false,
                       float animationSpeed = 1, std::function<void()> onAnimationEnded = {},
                       std::optional<float> animationProgress = {});

private:
    Ref<Rig> _skeletonAnimation;
    /// The share of an animation over which a smooth start blends in.
    float _defaultSmoothTime = 0.25f;
};

} // namespace game
