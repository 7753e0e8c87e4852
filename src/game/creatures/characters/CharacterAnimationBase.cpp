/*
 * One component picks animation entries at random and sequences them; the other turns and moves
 * its node. A character faces left or right by mirroring and then tilts within a limited angle, so
 * rotation alone never has to turn it round. The turning and moving methods each take one frame's
 * step and return a bool, so a caller repeats them frame by frame. Init supplies the tilt limits,
 * and the rooms or water level that MovingToDir keeps to.
 */
#include "game/creatures/characters/CharacterAnimationBase.h"

#include "engine/animation/rig/RigRenderer.h"
#include "extensions/collections/ListExtensions.h"
#include "game/shell/map/rooms/SceneRoomManager.h"

namespace game {
namespace {

const RegisterComponent<CharacterAnimationBase, CharacterMovementHandler> REGISTERED;

// The shares are of TURN_GAP_SCALE: a gap under 0.15 * 45 = 6.75 degrees closes at a steady 12
// degrees a second, and from 90 degrees up the speed no longer grows.
constexpr float SLOW_TURN_SHARE = 0.15f;
constexpr float SLOW_TURN_RATE = 12;
constexpr float TURN_GAP_SCALE = 45;
constexpr float FASTEST_TURN_SHARE = 2;

// Picks evenly among the entries; the one picked may itself be a comma-separated run of
// animations. An empty list gives an empty sequence.
std::vector<std::string> OneOf(const std::vector<std::string>& entries) {
    if (entries.empty())
        return {};
    return CharacterAnimationBase::Split(entries[Random::Index(entries.size())]);
}

} // namespace

void AnimWeightPair::Describe(Fields<AnimWeightPair>& fields) {
    fields.Add("AnimName", &AnimWeightPair::AnimName);
    fields.Optional("Weight", &AnimWeightPair::Weight);
}

std::string AnimWeightList::RandomItemBasedOnWeight(const std::vector<AnimWeightPair>& animWeightPairs) {
    if (animWeightPairs.empty())
        return "";
    int total = 0;
    for (const AnimWeightPair& pair : animWeightPairs)
        total += pair.Weight;
    // With no positive total there is nothing to roll for, so the first entry stands in.
    if (total <= 0)
        return animWeightPairs.front().AnimName;
    // With weights 1 and 3 the roll is 1 to 4: a 1 drops to 0 at the first pair and picks it,
    // while a 2 leaves 1, then -2, and picks the second.
    int left = Random::Range(1, total + 1);
    for (const AnimWeightPair& pair : animWeightPairs) {
        left -= pair.Weight;
        if (left <= 0)
            return pair.AnimName;
    }
    // After the last pair the rest is the roll minus the total, so a roll within the total has
    // already returned above.
    return animWeightPairs.front().AnimName;
}

void CharacterAnimationBase::Describe(Fields<CharacterAnimationBase>& fields) {
    fields.Optional("pivot", &CharacterAnimationBase::_pivotTransform);
    fields.Optional("skeleton", &CharacterAnimationBase::_skeletonAnimation);
    fields.Optional("idle", &CharacterAnimationBase::_idleAnimNameWeights);
    fields.Optional("talk", &CharacterAnimationBase::_talkAnimations);
    fields.Optional("swim", &CharacterAnimationBase::_swimAnimations);
    fields.Optional("drag", &CharacterAnimationBase::_dragAnimations);
}

void CharacterAnimationBase::OnCreated() {
    if (!_pivotTransform)
        _pivotTransform = &GetNode();
    // Inactive children are searched too, so a rig that is still hidden is found.
    if (!_skeletonAnimation)
        _skeletonAnimation = GetNode().GetInChildren<RigRenderer>(Inactive::Include);
}

std::vector<std::string> CharacterAnimationBase::Split(const std::string& entry) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = entry.find(',', start);
        // Without a further comma the count is huge and substr stops at the end of the text.
        // Spaces are kept, and an empty entry gives one empty name.
        names.push_back(entry.substr(start, comma - start));
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

void CharacterAnimationBase::StartIdling() {
    SequenceAnims(Split(AnimWeightList::RandomItemBasedOnWeight(_idleAnimNameWeights)));
}

void CharacterAnimationBase::StartSwimming() {
    SequenceAnims(OneOf(_swimAnimations));
}

void CharacterAnimationBase::StartDragging() {
    SequenceAnims(OneOf(_dragAnimations));
}

void CharacterAnimationBase::StartTalking() {
    // Talk entries are used whole, not split at commas. With an empty list no new sequence is
    // started.
    if (!_talkAnimations.empty())
        SequenceAnims({_talkAnimations[Random::Index(_talkAnimations.size())]});
}

void CharacterAnimationBase::Mirror(FlipDirections side) {
    const Vec2 scale = _pivotTransform->LocalScale();
    // The absolute value drops any earlier flip, so asking twice for the same side changes
    // nothing.
    _pivotTransform->SetLocalScale({static_cast<float>(side) * std::abs(scale.x), scale.y});
}

void CharacterMovementHandler::Describe(Fields<CharacterMovementHandler>& fields) {
    fields.Optional("animation", &CharacterMovementHandler::_characterAnimation);
    fields.Optional("rotate", &CharacterMovementHandler::_rotateTransform);
}

void CharacterMovementHandler::OnCreated() {
    if (!_characterAnimation)
        _characterAnimation = GetNode().Get<CharacterAnimationBase>();
    if (!_rotateTransform)
        _rotateTransform = &GetNode();
}

void CharacterMovementHandler::Init(const FishConfigs& fishConfigs, std::shared_ptr<PondConfigs> pondConfigs,
                                    Ref<SceneRoomManager> roomManager) {
    _roomManager = std::move(roomManager);
    _angleMax = fishConfigs.ANGLE_MAX;
    _angleMin = -fishConfigs.ANGLE_MAX;
    _pondConfigs = std::move(pondConfigs);
}

// Folds a direction into a side and a tilt: (-1, 1) lies at 135 degrees and becomes -45 facing
// left, before the clamp. Straight up and straight down, at exactly 90 and -90, count as right.
CharacterMovementHandler::Tilt CharacterMovementHandler::CalculateTargetAngle(Vec2 direction) const {
    float angle = glm::degrees(std::atan2(direction.y, direction.x));
    FlipDirections side = FlipDirections::Right;
    if (angle < -90) {
        angle += 180;
        side = FlipDirections::Left;
    } else if (angle > 90) {
        angle -= 180;
        side = FlipDirections::Left;
    }
    return {std::clamp(angle, _angleMin, _angleMax), side};
}

bool CharacterMovementHandler::RotatingToDir(Vec2 direction) {
    const Tilt tilt = CalculateTargetAngle(direction);
    // The tilt is worked out for the new side, so it waits until the flip reports that it is done.
    if (!_characterAnimation->FlippingToDirection(tilt.side))
        return false;
    return RotatingToAngle(tilt.angle);
}

bool CharacterMovementHandler::RotatingToPos(Vec2 targetPosition) {
    return RotatingToDir(targetPosition - GetNode().Position());
}

bool CharacterMovementHandler::RotatingToAngle(float angle) {
    const float current = _rotateTransform->LocalRotation();
    const float gap = std::abs(DeltaAngle(current, angle));
    const float share = gap / TURN_GAP_SCALE;
    // The wider the gap, the faster the turn: 22.5 degrees is a share of 0.5 and turns at half of
    // ROTATE_SPEED. The steady rate for small gaps keeps the turn from slowing without end as the
    // share nears zero.
    const float step = share < SLOW_TURN_SHARE
                           ? Time::Delta() * SLOW_TURN_RATE
                           : Time::Delta() * std::min(share, FASTEST_TURN_SHARE) * ROTATE_SPEED;
    // A step that would reach or pass the angle lands on it exactly, so the turn does not swing
    // about its target.
    if (gap > 0)
        _rotateTransform->SetLocalRotation(
            gap <= step ? angle : current + std::copysign(step, DeltaAngle(current, angle)));
    return std::abs(DeltaAngle(_rotateTransform->LocalRotation(), angle)) < ANGLE_TOLERANCE;
}

// The current speed carries over between calls, so a new multiplier speeds the character up or
// slows it down gradually.
void CharacterMovementHandler::RampSpeed(float speedMultiplier) {
    _targetSwimSpeed = speedMultiplier * SWIM_SPEED;
    _currentSwimSpeed = MoveTowards(_currentSwimSpeed, _targetSwimSpeed, ACCELERATION * Time::Delta());
}

bool CharacterMovementHandler::MovingToPos(Vec2 destPos, float speedMultiplier) {
    RampSpeed(speedMultiplier);
    const Vec2 before = GetNode().Position();
    GetNode().SetPosition(MoveTowards(before, destPos, _currentSwimSpeed * Time::Delta()));
    // Judged from the position before this step: a step that covers a longer distance and lands on
    // the target still returns false, and the next call returns true.
    return glm::distance(before, destPos) < DIST_TOLERANCE;
}

bool CharacterMovementHandler::MovingToDir(Vec2 direction, float speedMultiplier) {
    // Too short a direction means no movement, and a zero one could not be normalized.
    if (glm::length(direction) < 0.1f)
        return true;
    RampSpeed(speedMultiplier);
    Vec2 candidate = GetNode().Position() + glm::normalize(direction) * _currentSwimSpeed * Time::Delta();
    // An open room decides the position where there is a room manager; only without one does the
    // water level limit the height, and then x is left free.
    if (_roomManager)
        candidate = _roomManager->GetClosestPosInOpenRoom(candidate);
    else if (_pondConfigs)
        candidate.y =
            std::clamp(candidate.y, _pondConfigs->WATER_LEVEL.minValue, _pondConfigs->WATER_LEVEL.maxValue);
    GetNode().SetPosition(candidate);
    // There is no destination here, so true means that the speed has come close to its target, not
    // that the character has arrived.
    return std::abs(_currentSwimSpeed - _targetSwimSpeed) < SPEED_TOLERANCE;
}

} // namespace game
