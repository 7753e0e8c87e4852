#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/Prelude.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class EntityStatsItem;
class FishSkeletonSelector;

/// Plays a fish's animations: a few once, in order, then one in a loop. Turns the fish about with an
/// animation, mirroring it half way.
class FishEntityAnimation final : public Component {
public:
    using FlipCallback = std::function<void(bool toTheLeft)>;

    static void Describe(Fields<FishEntityAnimation>& fields);

    void Initialise(const std::shared_ptr<EntityStatsItem>& species, FlipCallback flip);
    /// All but the last play once; the last loops until the next sequence. The next frame starts it.
    void SequenceAnims(std::vector<std::string> names);
    /// The animation's length, or 0 with nothing played when the body lacks it.
    float PlayOnce(const std::string& name);
    void PlayLoop(const std::string& name);
    /// 1 when the body lacks it.
    float GetAnimDuration(const std::string& name) const;
    /// True when the fish faces that way; otherwise begins a turn, unless one runs.
    bool FlippingToDirection(FlipDirections target);
    Task<> FlipFishAsync(FlipDirections target, CancellationToken token);
    /// Plays the fade of a release, and gives its length in seconds.
    float Released();

    FlipDirections CurrentDirection() const { return _currentDirection; }
    const std::string& LoopAnimation() const { return _animInLoop; }
    bool IsFlipping() const { return _isFlipping; }

private:
    void OnCreated() override;
    void Update() override;

    Ref<FishSkeletonSelector> _skeletonSelector;
    Ref<ClipPlayer> _releaseAnimation;
    std::string _releaseClip = "FishFadesWithSilhouetteAnim";
    std::deque<std::string> _animOnceQueue;
    std::string _animInLoop = "Swim";
    double _animateUpdateTime = 0;
    FlipDirections _currentDirection = FlipDirections::Right;
    FlipCallback _realFlipFunc;
    bool _isFlipping = false;
    bool _isInitialised = false;
};

} // namespace game
