#include "game/creatures/fish/FishEntityAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/rig/RigRenderer.h"
#include "game/creatures/fish/FishSkeletonSelector.h"

namespace game {
namespace {

const RegisterComponent<FishEntityAnimation> REGISTERED;

/// Not due again until something asks.
constexpr double NEVER = 2147483648.0;

} // namespace

void FishEntityAnimation::Describe(Fields<FishEntityAnimation>& fields) {
    fields.Optional("release", &FishEntityAnimation::_releaseAnimation);
    fields.Optional("releaseClip", &FishEntityAnimation::_releaseClip);
}

void FishEntityAnimation::OnCreated() {
    _skeletonSelector = GetNode().GetInChildren<FishSkeletonSelector>(Inactive::Include);
}

void FishEntityAnimation::Initialise(const std::shared_ptr<EntityStatsItem>&, FlipCallback flip) {
    _realFlipFunc = std::move(flip);
    _isInitialised = true;
}

void FishEntityAnimation::SequenceAnims(std::vector<std::string> names) {
    if (names.empty())
        return;
    _animInLoop = std::move(names.back());
    names.pop_back();
    _animOnceQueue.assign(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    _animateUpdateTime = 0;
}

float FishEntityAnimation::PlayOnce(const std::string& name) {
    const Ref<RigRenderer>& skeleton = _skeletonSelector->CurrentSkeletonAnimation();
    if (!skeleton || !skeleton->HasAnimation(name))
        return 0;
    skeleton->Play(name, false);
    return skeleton->AnimationLength(name).value_or(0);
}

void FishEntityAnimation::PlayLoop(const std::string& name) {
    const Ref<RigRenderer>& skeleton = _skeletonSelector->CurrentSkeletonAnimation();
    if (!skeleton || !skeleton->HasAnimation(name))
        return;
    if (skeleton->Current() && skeleton->CurrentName() == name && skeleton->Current()->Loops())
        return;
    skeleton->Play(name, true);
}

float FishEntityAnimation::GetAnimDuration(const std::string& name) const {
    const Ref<RigRenderer>& skeleton = _skeletonSelector->CurrentSkeletonAnimation();
    return skeleton ? skeleton->AnimationLength(name).value_or(1) : 1;
}

void FishEntityAnimation::Update() {
    if (!_isInitialised || _isFlipping)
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
    _animOnceQueue.pop_front();
    _animateUpdateTime = now + PlayOnce(next);
}

bool FishEntityAnimation::FlippingToDirection(FlipDirections target) {
    if (_currentDirection == target)
        return true;
    if (!_isFlipping && _currentDirection != FlipDirections::Flipping)
        FlipFishAsync(target, DestroyToken()).Forget();
    return false;
}

Task<> FishEntityAnimation::FlipFishAsync(FlipDirections target, CancellationToken token) {
    _currentDirection = FlipDirections::Flipping;
    _isFlipping = true;
    co_await Delay(PlayOnce("Turn"), token);
    if (_realFlipFunc)
        _realFlipFunc(target == FlipDirections::Left);
    co_await Delay(PlayOnce("Turn_Rev"), token);
    _isFlipping = false;
    _animateUpdateTime = 0;
    _currentDirection = target;
}

float FishEntityAnimation::Released() {
    if (!_releaseAnimation)
        return 0;
    _releaseAnimation->Play(_releaseClip);
    return _releaseAnimation->Length(_releaseClip);
}

} // namespace game
