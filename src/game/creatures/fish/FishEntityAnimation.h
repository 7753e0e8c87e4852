#pragma once

#include "game/creatures/RigAnimator.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class EntityStatsItem;
class FishSkeletonSelector;

/// Plays a fish's animations on the body of its grow stage: a few once, in order, then one in a loop. Turns
/// the fish about with an animation, mirroring it half way.
class FishEntityAnimation final : public RigAnimator {
public:
    using FlipCallback = std::function<void(bool toTheLeft)>;

    static void Describe(Fields<FishEntityAnimation>& fields);

    FishEntityAnimation() : RigAnimator("Swim") {}

    void Initialise(const std::shared_ptr<EntityStatsItem>& species, FlipCallback flip);
    /// 1 when the body lacks it.
    float GetAnimDuration(const std::string& name) const;
    /// Plays the fade of a release, and gives its length in seconds.
    float Released();

private:
    void OnCreated() override;
    void Update() override;
    Ref<RigRenderer> CurrentRig() const override;
    void Mirror(FlipDirections side) override;

    Ref<FishSkeletonSelector> _skeletonSelector;
    Ref<ClipPlayer> _releaseAnimation;
    std::string _releaseClip = "FishFadesWithSilhouetteAnim";
    FlipCallback _realFlipFunc;
    bool _isInitialised = false;
};

} // namespace game
