/*
 * Gives the other fish parts the lengths of animations, mirrors the figure through a callback and
 * plays the release clip. Update moves the queued sequence on only after Initialise has run.
 */
#include "game/creatures/fish/FishEntityAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/rig/RigRenderer.h"
#include "game/creatures/fish/FishSkeletonSelector.h"

namespace game {
namespace {

const RegisterComponent<FishEntityAnimation> REGISTERED;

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

Ref<RigRenderer> FishEntityAnimation::CurrentRig() const {
    return _skeletonSelector->CurrentSkeletonAnimation();
}

// The callback gets true for left and false for the other side. Before Initialise there is none,
// and the call does nothing.
void FishEntityAnimation::Mirror(FlipDirections side) {
    if (_realFlipFunc)
        _realFlipFunc(side == FlipDirections::Left);
}

// Falls back to 1 without a rig or an animation of that name, so callers that wait for this length
// still get a usable time.
float FishEntityAnimation::GetAnimDuration(const std::string& name) const {
    const Ref<RigRenderer> skeleton = CurrentRig();
    return skeleton ? skeleton->AnimationLength(name).value_or(1) : 1;
}

void FishEntityAnimation::Update() {
    if (_isInitialised)
        StepSequence();
}

float FishEntityAnimation::Released() {
    if (!_releaseAnimation)
        return 0;
    _releaseAnimation->Play(_releaseClip);
    return _releaseAnimation->Length(_releaseClip);
}

} // namespace game
