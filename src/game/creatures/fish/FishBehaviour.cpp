/*
 * Runs a fish as a loop of branches, one coroutine for each state. The outer loop waits for the
 * fish's data, starts the branch of the present state and watches that state; a change, whoever
 * makes it, cancels the branch, waits for it to end, cleans up and starts the next one. Branches
 * therefore hand over by setting the state in the shared data component and do not call one
 * another. Many of their steps are calls repeated once a frame until one returns true.
 */
#include "game/creatures/fish/FishBehaviour.h"

#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"

namespace game {
namespace {

const RegisterComponent<FishBehaviour> REGISTERED;

} // namespace

void FishBehaviour::OnCreated() {
    const Node& node = GetNode();
    _entity = node.Get<FishEntity>();
    _data = node.Get<FishEntityData>();
    _ai = node.Get<FishEntityAI>();
    _movement = node.Get<FishEntityMovement>();
    _social = node.Get<FishEntitySocialAI>();
    _leader = node.Get<FishEntityLeaderAI>();
}

void FishBehaviour::Start() {
    RunAsync().Forget();
}

Task<> FishBehaviour::RunAsync() {
    const CancellationToken alive = DestroyToken();
    co_await WaitUntil([this] { return _data->AllDataInitialised; }, alive);
    while (true) {
        // Read afresh on each round, so that a change made while the last branch was being wound
        // up is still obeyed.
        const FishStates state = _data->FishState();
        _running = state;
        const CancellationSource branch = CancellationSource::Linked({alive});
        // Cleared before the start, because the branch before this one set it on its way out.
        _branchEnded = false;
        const Task<> steps = RunBranchAsync(state, branch.Token());
        // A branch that ends without choosing another state begins again. Asked every frame of every fish,
        // this reads only the fish's own parts, which its steps have just brought in, and not the task's.
        co_await WaitUntil([this, state] { return _data->FishState() != state || _branchEnded; }, alive);
        branch.Cancel();
        // The old steps must have ended before the clean-up, since both of them change the lane,
        // the food spot and _laneStarted.
        co_await RanToEnd(steps);
        co_await ExitBranchAsync(state, _data->FishState());
    }
}

Task<> FishBehaviour::RunBranchAsync(FishStates state, CancellationToken token) {
    // However the branch ends, within the turn in which its task does.
    const ScopeExit ended([this] { _branchEnded = true; });
    switch (state) {
    case FishStates::ManualControl: co_await ManualControlAsync(token); break;
    case FishStates::Relaxing: co_await RelaxingAsync(token); break;
    case FishStates::Hungry: co_await HungryAsync(token); break;
    case FishStates::Dragging: co_await DraggingAsync(token); break;
    case FishStates::Defending: co_await DefendingAsync(token); break;
    case FishStates::Releasing: co_await ReleasingAsync(token); break;
    // Feeding moves the fish on when the meal is over.
    case FishStates::Eating: co_await WaitUntil([] { return false; }, token); break;
    }
    // A branch that finishes at once still spends a frame here, so starting the same state again
    // can't spin within one frame.
    co_await NextFrame(token);
}

// Gives back what the branch may still hold, since it can be cancelled at any of its waits. The
// wait in here uses the fish's own lifetime, as the branch's token is already cancelled.
Task<> FishBehaviour::ExitBranchAsync(FishStates state, FishStates next) {
    _ai->LeaveSwimLane();
    _laneStarted = false;
    if (const auto action = _data->ActiveTagAction) {
        // Only a fish on a log has to finish getting off it; the other actions simply stop.
        if (std::dynamic_pointer_cast<FishEntityAmphibiousAction>(action)) {
            _data->TerminateTagAction();
            co_await WaitUntil([this] { return _data->WaitingTagActionFinish(); }, DestroyToken());
        } else {
            action->OnExit();
            _data->ActiveTagAction = nullptr;
        }
    }
    // A fish that goes from Hungry to Eating keeps its spot for the meal and gives it up when
    // Eating ends; one that goes from Hungry to Dragging gives it up at once.
    if ((state == FishStates::Hungry && next != FishStates::Eating) || state == FishStates::Eating)
        _ai->LeaveFoodSpot();
    if (state == FishStates::Defending)
        _social->StopDefend();
}

Task<> FishBehaviour::ManualControlAsync(CancellationToken token) {
    while (!_movement->FollowManuallySetDirections())
        co_await NextFrame(token);
    _movement->EndManualControl();
    _data->ChangeFishState(_movement->StartManualControl());
}

Task<> FishBehaviour::SwimLaneForAsync(float seconds, CancellationToken token) {
    // The flag outlives the call, so retries that follow one another keep to the same lane instead
    // of booking one each time.
    if (!_laneStarted) {
        _ai->BookSwimLane();
        _movement->StartWanderingInSwimLane();
        _laneStarted = true;
    }
    for (float spent = 0; spent < seconds; spent += Time::Delta()) {
        _movement->SwimmingInSwimLane(_movement->GetSwimSpeed(FishSwimTypes::Normal));
        co_await NextFrame(token);
    }
}

// Each pass looks at hunger first, then at a leader, then at the lane and special actions, and
// last at company. Only hunger ends the branch from within.
Task<> FishBehaviour::RelaxingAsync(CancellationToken token) {
    float untilSocial = SOCIAL_CHECK_SECONDS;
    while (true) {
        if (_data->HungryCheckFSM() <= 0) {
            _data->ChangeFishState(FishStates::Hungry);
            co_return;
        }
        if (_data->IsFollowingALeader()) {
            _ai->LeaveSwimLane();
            _laneStarted = false;
            _entity->Animation()->SequenceAnims({"Swim"});
            // A follower rolls for its special actions as every fish does, and leaves the school for one: a
            // fish gathered into a school that never breaks up would otherwise never hover, dart or go to the
            // log.
            while (_data->IsFollowingALeader() && _data->HungryCheckFSM() > 0 &&
                   _movement->FollowingTarget()) {
                _ai->TryTriggerTagAction();
                // The action is noticed here but not entered: the fish first stops following, and
                // a later pass books a lane and enters the action below.
                if (_data->IsTagActionActive())
                    break;
                co_await NextFrame(token);
            }
            _social->StopFollow();
            continue;
        }
        if (!_laneStarted) {
            _ai->BookSwimLane();
            _movement->StartWanderingInSwimLane();
            _laneStarted = true;
        }
        _movement->SwimmingInSwimLane(_movement->GetSwimSpeed(FishSwimTypes::Normal));
        _ai->TryTriggerTagAction();
        if (_data->IsTagActionActive()) {
            // Hovering and darting keep to the lane.
            _data->EnterTagAction();
            while (!_data->WaitingTagActionFinish())
                co_await NextFrame(token);
            _ai->LeaveSwimLane();
            _laneStarted = false;
            continue;
        }
        // Counts only passes spent plainly in a lane: time behind a leader or in a special action
        // does not bring the next try nearer.
        untilSocial -= Time::Delta();
        if (untilSocial <= 0) {
            untilSocial = SOCIAL_CHECK_SECONDS;
            _ai->TrySocial();
        }
        co_await NextFrame(token);
    }
}

// Has no end of its own: it goes on until the state is changed from elsewhere and the token
// cancels it.
Task<> FishBehaviour::HungryAsync(CancellationToken token) {
    _leader->UnableBeFollowed();
    _social->StopFollow();
    while (true) {
        if (!_ai->BookFoodSpot()) {
            co_await SwimLaneForAsync(BOOKING_RETRY_SECONDS, token);
            continue;
        }
        _ai->LeaveSwimLane();
        _laneStarted = false;
        while (!_movement->SwimmingToFoodSpot())
            co_await NextFrame(token);
        while (!_movement->FacingFoodSpot())
            co_await NextFrame(token);
        _movement->StartIdleAtFoodSpot();
        while (true) {
            _ai->WaitToBeFed();
            if (_ai->ReevaluateFoodSpot) {
                _ai->LeaveFoodSpot();
                break;
            }
            // The fish stopped following at the start, but it can gain a dragged leader while it
            // waits. It then gives up the spot, swims along until the drag is over or
            // FollowingTarget returns false, and books again.
            if (_data->HaveALeaderUnderDragging()) {
                _ai->LeaveFoodSpot();
                while (_data->HaveALeaderUnderDragging() && _movement->FollowingTarget())
                    co_await NextFrame(token);
                break;
            }
            co_await NextFrame(token);
        }
    }
}

Task<> FishBehaviour::DraggingAsync(CancellationToken token) {
    _social->StopFollow();
    _movement->StartSwimmingToDragPos();
    // Frames 0 and 1 run even if Dragging() is still false; from frame 2 on, only a drag that
    // lasts keeps the loop going.
    for (int frames = 0; frames < DRAG_SETTLING_FRAMES || _data->Dragging(); ++frames) {
        _movement->SwimmingToDragPos();
        co_await NextFrame(token);
    }
    while (!_movement->SlowingDown())
        co_await NextFrame(token);
    _data->ChangeFishState(FishStates::Relaxing);
}

// StopDefend is left to ExitBranchAsync, so that it is also called when the flight is cut short.
Task<> FishBehaviour::DefendingAsync(CancellationToken token) {
    _social->StopFollow();
    _leader->UnableBeFollowed();
    _social->StartDefend();
    // Walls can keep a fish from ever getting far enough away.
    for (float fled = 0; !_data->IsSafe() && fled < LONGEST_FLIGHT_SECONDS; fled += Time::Delta()) {
        _movement->FleeingAway();
        co_await NextFrame(token);
    }
    while (!_movement->SlowingDown())
        co_await NextFrame(token);
    _data->ChangeFishState(_data->Dragging() ? FishStates::Dragging : FishStates::Relaxing);
}

Task<> FishBehaviour::ReleasingAsync(CancellationToken token) {
    _ai->SetInteractable(false);
    _ai->LeaveFoodSpot();
    _social->StopFollow();
    _leader->UnableBeFollowed();
    _ai->PrepareRelease();
    while (!_ai->WaitingReleasePrepared())
        co_await NextFrame(token);
    const float swimOut = _ai->StartSwimOut();
    for (float spent = 0; spent < swimOut; spent += Time::Delta()) {
        _ai->SwimmingOut();
        co_await NextFrame(token);
    }
    _ai->FareWell();
    // Waits until cancelled: a branch that returned here would be started again, and the release
    // would run a second time.
    co_await WaitUntil([] { return false; }, token);
}

} // namespace game
