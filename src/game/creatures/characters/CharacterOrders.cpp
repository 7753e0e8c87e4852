/*
 * Carries out each kind of character order frame by frame. OnStarted picks the animation, OnUpdate
 * steers through the character's movement handler and returns true when the order is finished, and
 * OnExiting winds it down. Idling and sleeping count their seconds down by the frame delta,
 * navigating eats up a queue of points, and dragging asks for a fresh direction on every update.
 */
#include "game/creatures/characters/CharacterOrders.h"

#include "game/creatures/characters/CharacterAnimationBase.h"
#include "game/creatures/characters/CharacterEntityBase.h"

namespace game {
namespace {

constexpr float DRAG_DEAD_ZONE = 0.5f;

// The bounds are exclusive: a distance of 12 gives 3, and exactly 5 gives 1. The tests must run
// from the largest bound down, or 20 would already match the bound of 5.
float DragSpeedMultiplier(float distance) {
    if (distance > 15)
        return 4;
    if (distance > 10)
        return 3;
    if (distance > 5)
        return 2;
    return 1;
}

} // namespace

void CharacterOrderIdle::OnStarted() {
    _character->CharacterAnimation()->StartIdling();
}

bool CharacterOrderIdle::OnUpdate() {
    _character->MovementHandler()->RotatingToAngle(0);
    _idleSeconds -= Time::Delta();
    return _idleSeconds <= 0;
}

void CharacterOrderNavigating::OnStarted() {
    if (!_animations.empty())
        _character->CharacterAnimation()->SequenceAnims(_animations);
    else
        _character->CharacterAnimation()->StartSwimming();
}

bool CharacterOrderNavigating::OnUpdate() {
    if (_routines.empty())
        return true;
    const Ref<CharacterMovementHandler>& movement = _character->MovementHandler();
    // The short circuit holds the movement back until RotatingToPos returns true. At most one
    // point is removed per update, so a route of three points needs at least three updates.
    if (movement->RotatingToPos(_routines.front()) &&
        movement->MovingToPos(_routines.front(), _speedMultiplier))
        _routines.pop_front();
    return _routines.empty();
}

bool CharacterOrderRotating::OnUpdate() {
    return _character->MovementHandler()->RotatingToDir(_destDir);
}

void CharacterOrderTalking::OnStarted() {
    if (!_animations.empty())
        _character->CharacterAnimation()->SequenceAnims(_animations);
    else
        _character->CharacterAnimation()->StartTalking();
}

bool CharacterOrderTalking::OnUpdate() {
    _character->MovementHandler()->RotatingToAngle(0);
    return false;
}

void CharacterOrderDragging::OnStarted() {
    _movingDirection = {};
    _character->CharacterAnimation()->StartDragging();
}

bool CharacterOrderDragging::OnUpdate() {
    const std::optional<Vec2> direction = _directionGetter();
    // No value ends the order, whereas a very short direction keeps it alive and merely brings the
    // character to rest.
    if (!direction) {
        if (_dragIndicator)
            _dragIndicator->SetActive(false);
        return true;
    }
    const Ref<CharacterMovementHandler>& movement = _character->MovementHandler();
    const float distance = glm::length(*direction);
    // _movingDirection is left alone here, so the slowdown runs along the last real direction
    // instead of jittering with tiny inputs.
    if (distance < DRAG_DEAD_ZONE) {
        movement->MovingToDir(_movingDirection, 0);
        return false;
    }
    _movingDirection = *direction;
    movement->RotatingToDir(*direction);
    movement->MovingToDir(*direction, DragSpeedMultiplier(distance));
    if (_dragIndicator) {
        // Straight up, (0, 1), gives 90 degrees and so a rotation of 0; pointing right, (1, 0),
        // gives -90.
        _dragIndicator->SetRotation(glm::degrees(std::atan2(direction->y, direction->x)) - 90);
        _dragIndicator->SetActive(true);
    }
    return false;
}

bool CharacterOrderDragging::OnExiting() {
    // Glides on in the last direction, slowing down.
    return _character->MovementHandler()->MovingToDir(_movingDirection, 0);
}

void CharacterOrderSleep::OnStarted() {
    _character->CharacterAnimation()->SequenceAnims(SLEEP_ANIMS);
}

bool CharacterOrderSleep::OnUpdate() {
    _character->MovementHandler()->RotatingToAngle(0);
    _sleepSeconds -= Time::Delta();
    return _sleepSeconds <= 0;
}

bool CharacterOrderSleep::OnExiting() {
    // The negative timer marks the first call, so the wake-up animations are started only once.
    // The timer then starts at 1 and has to pass 2, which makes waking last about one second.
    if (_wakingTimer < 0) {
        _character->CharacterAnimation()->SequenceAnims(WAKE_UP_ANIMS);
        _wakingTimer = WAKE_UP_SEC;
    }
    _wakingTimer += Time::Delta();
    return _wakingTimer > 2 * WAKE_UP_SEC;
}

} // namespace game
