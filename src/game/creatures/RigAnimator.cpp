/*
 * Plays queued animations by one due time, which each step compares with the real-time clock. A
 * new sequence or a finished turn sets it to 0, so the next step acts at once; starting the loop
 * puts it out of reach. A turn holds the steps off while it plays its own animations.
 */
#include "game/creatures/RigAnimator.h"

#include "engine/animation/rig/RigRenderer.h"

namespace game {
namespace {

/// Not due again until something asks.
constexpr double NEVER = 2147483648.0;

} // namespace

void RigAnimator::SequenceAnims(std::vector<std::string> names) {
    if (names.empty())
        return;
    _animInLoop = std::move(names.back());
    names.pop_back();
    // From A, B, C the queue gets A and B, and C loops; what an earlier sequence left queued is
    // dropped.
    _animOnceQueue.assign(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    _animateUpdateTime = 0;
}

float RigAnimator::PlayOnce(const std::string& name) {
    const Ref<RigRenderer> rig = CurrentRig();
    if (!rig || !rig->HasAnimation(name))
        return 0;
    rig->Play(name, false);
    return rig->AnimationLength(name).value_or(0);
}

void RigAnimator::PlayLoop(const std::string& name) {
    const Ref<RigRenderer> rig = CurrentRig();
    if (!rig || !rig->HasAnimation(name))
        return;
    // The same animation playing just once does not count: it starts again as a loop.
    if (rig->Current() && rig->CurrentName() == name && rig->Current()->Loops())
        return;
    rig->Play(name, true);
}

void RigAnimator::StepSequence() {
    if (_isFlipping)
        return;
    const double now = Time::SinceStartup();
    if (now < _animateUpdateTime)
        return;
    if (_animOnceQueue.empty()) {
        PlayLoop(_animInLoop);
        _animateUpdateTime = NEVER;
        return;
    }
    const std::string next = std::move(_animOnceQueue.front());
    // Gone from the queue as it starts, so a turn that cuts it short does not bring it back.
    _animOnceQueue.pop_front();
    // At 10 s, a 1.5 s animation makes the next due at 11.5; one the rig lacks adds 0.
    _animateUpdateTime = now + PlayOnce(next);
}

bool RigAnimator::FlippingToDirection(FlipDirections target) {
    if (_currentDirection != FlipDirections::Flipping && _currentDirection != target)
        FlipFishAsync(target, DestroyToken()).Forget();
    return _currentDirection == target;
}

Task<> RigAnimator::FlipFishAsync(FlipDirections target, CancellationToken token) {
    _currentDirection = FlipDirections::Flipping;
    _isFlipping = true;
    co_await Delay(PlayOnce("Turn"), token);
    Mirror(target);
    co_await Delay(PlayOnce("Turn_Rev"), token);
    _isFlipping = false;
    // The loop starts again after the turn, as does whatever was still queued.
    _animateUpdateTime = 0;
    _currentDirection = target;
}

} // namespace game
