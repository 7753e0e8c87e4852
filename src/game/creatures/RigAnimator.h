#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/Prelude.h"

namespace engine {
class RigRenderer;
}

namespace game {

/// The animations of a creature's rig: a few once, in order, then one in a loop; and a turn about, which
/// plays "Turn", mirrors the creature half way, and plays "Turn_Rev". Fish and characters differ only in
/// which rig they show, how they mirror, and what loops before anything is asked.
///
/// The sequence runs on real time, so that it keeps its pace whatever the game's time scale.
class RigAnimator : public Component {
public:
    /// All but the last play once; the last loops until the next sequence. The next frame starts it.
    void SequenceAnims(std::vector<std::string> names);
    /// The animation's length, or 0 with nothing played when the rig lacks it.
    float PlayOnce(const std::string& name);
    /// Not restarted when it already loops.
    void PlayLoop(const std::string& name);
    /// True when the creature faces that way; otherwise begins a turn, unless one runs.
    bool FlippingToDirection(FlipDirections target);
    /// A cancelled turn leaves the creature `Flipping`: it happens only as the creature goes.
    Task<> FlipFishAsync(FlipDirections target, CancellationToken token);

    FlipDirections CurrentDirection() const { return _currentDirection; }
    const std::string& LoopAnimation() const { return _animInLoop; }
    bool IsFlipping() const { return _isFlipping; }

protected:
    explicit RigAnimator(std::string loop) : _animInLoop(std::move(loop)) {}

    /// The rig shown now, or none.
    virtual Ref<RigRenderer> CurrentRig() const = 0;
    /// Half way through a turn, to face `side`.
    virtual void Mirror(FlipDirections side) = 0;
    /// Plays what is due; call it every frame.
    void StepSequence();

private:
    std::deque<std::string> _animOnceQueue;
    std::string _animInLoop;
    double _animateUpdateTime = 0;
    FlipDirections _currentDirection = FlipDirections::Right;
    bool _isFlipping = false;
};

} // namespace game
