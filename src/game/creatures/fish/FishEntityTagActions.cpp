/*
 * Runs the special behaviours that a fish carries out for its tags: hovering, darting, attacking
 * and resting on a log. The first three do their work in OnUpdate, one step per call, and return
 * true when done. The log visit instead starts a coroutine in OnEnter that moves through the
 * stages by itself, while OnUpdate merely reports whether the last one is reached. That coroutine
 * shares its stage and its remaining rest time with TerminateAction and the tap handler, which is
 * how they cut a visit short.
 */
#include "game/creatures/fish/FishEntityTagActions.h"

#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"

namespace game {

void FishEntityHoverAction::OnEnter() {
    _animationComp->SequenceAnims({"Hover"});
}

// The time is taken off after the swim step, so even a duration of zero gives one step. One second
// at 0.25 a frame ends on the fourth update.
bool FishEntityHoverAction::OnUpdate() {
    _movementComp->SwimmingInSwimLane(0);
    _hoverSeconds -= Time::Delta();
    return _hoverSeconds <= 0;
}

// The speed is read through the base class's member, because the movement parameter has been moved
// from by then. It is fixed here for the whole dart.
FishEntityDartAction::FishEntityDartAction(Ref<FishEntityMovement> movement,
                                           Ref<FishEntityAnimation> animation, float seconds)
    : FishEntityTagAction(std::move(movement), std::move(animation)),
      _dartSeconds(seconds),
      _dartSpeed(_movementComp->GetSwimSpeed(FishSwimTypes::Boost)) {}

void FishEntityDartAction::OnEnter() {
    _animationComp->SequenceAnims({"Dart"});
}

bool FishEntityDartAction::OnUpdate() {
    _movementComp->SwimmingInSwimLane(_dartSpeed);
    _dartSeconds -= Time::Delta();
    return _dartSeconds <= 0;
}

FishEntityAngryAction::FishEntityAngryAction(Ref<FishEntityMovement> movement,
                                             Ref<FishEntityAnimation> animation, Ref<FishEntity> parent,
                                             Ref<FishEntity> victim)
    : FishEntityTagAction(std::move(movement), std::move(animation)),
      _parentEntity(std::move(parent)),
      _victimFish(std::move(victim)),
      _swimSpeed(_movementComp->GetSwimSpeed(FishSwimTypes::MaxSpeed)),
      _rotateSpeed(_movementComp->GetRotateSpeed(FishSwimTypes::MaxSpeed)) {}

void FishEntityAngryAction::OnEnter() {
    _animationComp->SequenceAnims({"Attack"});
}

// Gives up as soon as the victim is gone, cannot be interacted with or is not sociable, as when it
// is on its own log visit.
bool FishEntityAngryAction::OnUpdate() {
    if (!_victimFish || !_victimFish->Data()->Interactable() || !_victimFish->Data()->Sociable)
        return true;
    // Read anew on each update, so the chase follows a victim that moves.
    const Vec2 target = _victimFish->GetNode().Position();
    _movementComp->RotatingToPos(target, _rotateSpeed);
    if (!_movementComp->SwimmingToPos(target, _swimSpeed))
        return false;
    // Reached once per attack, since the action ends right after. A victim being dragged ignores
    // the call.
    if (const Ref<FishEntitySocialAI> social = _victimFish->SocialAI())
        social->EncounterOffender(_parentEntity);
    return true;
}

FishEntityAmphibiousAction::FishEntityAmphibiousAction(Ref<FishEntityMovement> movement,
                                                       Ref<FishEntityAnimation> animation,
                                                       Ref<FishEntityData> data, LogPlaces places,
                                                       float idleSeconds, std::function<void()> leaveLand)
    : FishEntityTagAction(std::move(movement), std::move(animation)),
      _dataComp(std::move(data)),
      _places(std::move(places)),
      _idlingOnLandSec(idleSeconds),
      _leaveLandAction(std::move(leaveLand)) {}

// The action must be owned by a shared pointer, because the coroutine takes a share of it.
void FishEntityAmphibiousAction::OnEnter() {
    _rotateSpeed = _movementComp->GetRotateSpeed(FishSwimTypes::MaxSpeed);
    _swimSpeed = _movementComp->GetSwimSpeed(FishSwimTypes::Normal);
    // A seat at x 3 with a hop place at x 2 makes the fish face right. Equal positions, or a
    // missing place, make it face left.
    const bool seatOnTheRight =
        _places.seat && _places.hop && _places.seat->Position().x > _places.hop->Position().x;
    _hoppingDirection = seatOnTheRight ? Vec2{1, 0} : Vec2{-1, 0};
    // Linked to the movement's destroy token, so the sequence is cancelled if that component goes
    // as well as when the action itself cancels.
    _tokenSource = CancellationSource::Linked({_movementComp->DestroyToken()});
    LandingSequenceAsync(shared_from_this(), _tokenSource->Token()).Forget();
}

Task<> FishEntityAmphibiousAction::LandingSequenceAsync(std::shared_ptr<FishEntityAmphibiousAction> self,
                                                        CancellationToken token) {
    const Ref<FishEntityMovement> movement = self->_movementComp;
    const Ref<FishEntityData> data = self->_dataComp;
    const FishConfigs& configs = data->Configs();
    // Keeps other fish from choosing this one as a leader, and makes an attacker drop it, until
    // the visit is over.
    data->Sociable = false;
    self->_stage = AmphibiousStages::SwimmingToHopPos;
    self->_animationComp->SequenceAnims({"Swim"});
    const float swimSpeed = self->_swimSpeed;
    const float rotate = self->_rotateSpeed;
    co_await WaitUntil([movement, swimSpeed] { return movement->SwimmingToDestByPathRoutine(swimSpeed); },
                       token);
    self->_stage = AmphibiousStages::HoppingToLand;
    data->SetInteractable(false);
    const Vec2 hopping = self->_hoppingDirection;
    co_await WaitUntil([movement, hopping, rotate] { return movement->RotatingToDir(hopping, rotate); },
                       token);
    self->_animationComp->SequenceAnims({"Transition_Swim_To_Sit", "Sit_Idle"});
    const Ref<Node> seat = self->_places.seat;
    const float hop = configs.HOP_ONTO_LOG_SPEED;
    // The seat is out of the water, so the swim is told not to keep the fish in it. Without a seat
    // the wait ends at once.
    co_await WaitUntil(
        [movement, seat, hop] { return !seat || movement->SwimmingToPos(seat->Position(), hop, false); },
        token);
    data->SetInteractable(true);
    self->_stage = AmphibiousStages::IdlingOnLand;
    const float pinned = configs.LIGHT_SPEED;
    // Held on the seat, so that it moves with the log.
    co_await WaitUntil(
        [self, movement, seat, pinned] {
            if (seat)
                movement->SwimmingToPos(seat->Position(), pinned, false);
            // A tap or TerminateAction during the hop has already set this to zero, so the rest
            // then ends at its first check.
            self->_idlingOnLandSec -= Time::Delta();
            return self->_idlingOnLandSec <= 0;
        },
        token);
    self->_stage = AmphibiousStages::DivingToPond;
    data->SetInteractable(false);
    self->_animationComp->SequenceAnims({"Transition_Sit_To_Swim", "Swim"});
    const Ref<Node> dive = self->_places.dive;
    const float diveSpeed = configs.DIVE_INTO_WATER_SPEED;
    co_await WaitUntil(
        [movement, dive, rotate, diveSpeed] {
            if (!dive)
                return true;
            // Whether the turn is complete does not matter here: the fish turns as it dives, and
            // arriving alone ends the wait.
            movement->RotatingToPos(dive->Position(), rotate);
            return movement->SwimmingToPos(dive->Position(), diveSpeed, false);
        },
        token);
    // The speed of the dive is let off before the fish can be interacted with again and the action
    // counts as over.
    co_await WaitUntil([movement] { return movement->SlowingDown(); }, token);
    data->SetInteractable(true);
    data->Sociable = true;
    self->_stage = AmphibiousStages::Finish;
}

// Both flags are restored here too, because the sequence may be cancelled at a stage where it had
// switched them off and would not get to switch them back.
void FishEntityAmphibiousAction::OnExit() {
    _dataComp->Sociable = true;
    _dataComp->SetInteractable(true);
    if (_tokenSource)
        _tokenSource->Cancel();
    _tokenSource.reset();
    if (_leaveLandAction)
        _leaveLandAction();
}

// On the way to the log the visit can stop at once. After that the fish still has to return to the
// water, so only its rest is cut to zero and the dive follows as usual; once it is diving, this
// changes nothing.
void FishEntityAmphibiousAction::TerminateAction() {
    if (_stage == AmphibiousStages::SwimmingToHopPos) {
        _stage = AmphibiousStages::Finish;
        if (_tokenSource)
            _tokenSource->Cancel();
        return;
    }
    _idlingOnLandSec = 0;
}

// A tap during the hop or the rest is used up and sends the fish back early. During the dive it is
// used up without effect, and in the other stages it is left to the fish.
bool FishEntityAmphibiousAction::OverrideClickHandle() {
    switch (_stage) {
    case AmphibiousStages::HoppingToLand:
    case AmphibiousStages::IdlingOnLand: _idlingOnLandSec = 0; return true;
    case AmphibiousStages::DivingToPond: return true;
    default: return false;
    }
}

} // namespace game
