/*
 * Lets a fish find food, eat, hold a swim lane, act on its tags and leave the pond, while
 * FishEntityData keeps the state, seat, lane, path and active action that these steps share.
 * Booking a place writes PathRoutine, and a tag that wins puts an object into ActiveTagAction. A
 * meal goes from TryFeedFish to EatFoodAsync, which raises the stage and then waits out the
 * animations. A release begins with BeReleased; PrepareRelease must come before
 * WaitingReleasePrepared and StartSwimOut, since both use the silhouette it spawns.
 */
#include "game/creatures/fish/FishEntityAI.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "extensions/collections/ListExtensions.h"
#include "extensions/math/BezierUtils.h"
#include "foundation/TimeManager.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/progression/FishRewards.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"

namespace game {
namespace {

const RegisterComponent<FishEntityAI> REGISTERED;

// These time the waits in ShowSetStageFeedbackAsync around the length of "Grow". If that is 1, the
// waits are 0.2, 0.91 and 0.09, so the bubbles come at 1.11 and the new figure at 1.2; the tail of
// 0.2 then ends the feedback at 1.4.
constexpr float GROW_SPARKLE_LEAD = 0.2f;
constexpr float GROW_BUBBLE_LEAD = 0.09f;
constexpr float FEEDBACK_TAIL = 0.2f;

} // namespace

void FishEntityAI::Describe(Fields<FishEntityAI>& fields) {
    fields.Optional("collider", &FishEntityAI::_collisionCollider);
    fields.Optional("releaseColor", &FishEntityAI::ReleaseAnimColor);
    fields.Optional("feedingMaxDistance", &FishEntityAI::_feedingMaxDistance);
    fields.Optional("showSilhouette", &FishEntityAI::_showSilhouetteAnimation);
}

// The three optional ones may be null, and the methods here test them before each use. New code
// has to do the same.
void FishEntityAI::Inject(Injector& inject) {
    inject(_timeManager, _fishConfigs, _audioController, _currencyManager, _gameData, _fishFeedRewardManager,
           _fishReleaseRewardManager, _inventoryManager, _fishEntityPool, _foodPotEntityPool, _logEntityPool,
           _globalEntitySpawner);
    // Those of the map, where the fish live; a fish without them does without.
    inject.Optional(_swimLaneManager);
    inject.Optional(_emphasisParticles);
    inject.Optional(_hudFishViewController);
}

void FishEntityAI::OnCreated() {
    _parentEntity = GetNode().GetInParents<FishEntity>();
    _dataComp = GetNode().GetInParents<FishEntityData>();
    _movementComp = GetNode().GetInParents<FishEntityMovement>();
    _animationComp = GetNode().GetInParents<FishEntityAnimation>();
    _skeletonSelector = GetNode().GetInChildren<FishSkeletonSelector>(Inactive::Include);
    LeaderAI = GetNode().GetInParents<FishEntityLeaderAI>();
    SocialAI = GetNode().GetInParents<FishEntitySocialAI>();
    // A collider set through Describe wins over the search. The search may find none, so
    // TryFeedFish and BookFoodSpot test for it.
    if (!_collisionCollider)
        _collisionCollider = GetNode().GetInChildren<BoxCollider>(Inactive::Include);
}

void FishEntityAI::Initialise() {
    // The random first wait spreads the tag checks of fish that are set up at the same moment.
    _tagCheckTimer = _fishConfigs->TAG_CHECK_CD.RandomValue();
    _dataComp->SetInteractable(true);
    _dataComp->Sociable = true;
    _parentEntity->SetShowingQuickTip(false);
    _dataComp->OnDietChanged.AddUnique(this, &FishEntityAI::HandleDietChanged);
}

void FishEntityAI::Update() {
    if (_dataComp->AllDataInitialised)
        TryShowQuickTipForRemainingCooldown();
}

void FishEntityAI::OnDestroy() {
    // A pot must never go on offering food to a fish that has gone, nor a lane count it. The fish's other
    // parts go with it: they test false now, but can still be reached.
    if (!_dataComp.Identity())
        return;
    FishEntityData& data = *_dataComp;
    if (data.BookedFoodSpot)
        data.BookedFoodSpot->ReleaseSeat(Ref<IFoodPotCustomer>(this));
    LeaveAllWaitingLists();
    if (data.SwimLaneInfo && _swimLaneManager)
        _swimLaneManager->LeaveLane(data.SwimLaneInfo->LaneID);
    data.SwimLaneInfo.reset();
}

const std::shared_ptr<EntityStatsItem>& FishEntityAI::SheetData() const {
    return _dataComp->SheetData();
}

Vec2 FishEntityAI::Position() const {
    return GetNode().Position();
}

std::string FishEntityAI::DietItemID() const {
    return _dataComp->DietItemID();
}

// Asks the pots in the pool's order and takes the first seat offered, storing the pot, the seat's
// direction and the path to it. Without a seat it joins the waiting list of each pot that has its
// food and returns false. The flag is cleared first, so a diet change after this call asks for a
// new search.
bool FishEntityAI::BookFoodSpot() {
    ReevaluateFoodSpot = false;
    const Ref<IFoodPotCustomer> customer(this);
    for (const Ref<FoodPotEntity>& pot : _foodPotEntityPool->Entities()) {
        const int seat = pot->BookSeat(customer);
        // Pots earlier in the loop may already have the fish on their lists. If A has its food but
        // no seat and B has a seat, the fish joins A, books B and then leaves A's list.
        if (seat != -1) {
            // A fish with a seat waits nowhere else.
            LeaveAllWaitingLists();
            _dataComp->BookedFoodSpot = pot;
            Vec2 seatPos{};
            Vec2 seatDir{};
            pot->GetSeatInfo(seat, seatPos, seatDir);
            _dataComp->FoodSpotSeatDir = seatDir;
            // The mouth, not the middle, comes to the seat.
            float reach = 0;
            // Half the box's width, less the distance from the fish's position to the box's
            // centre. With a width of 2 and a centre 0.3 away this is 1 - 0.3 = 0.7, so the path
            // aims 0.7 from the seat, against seatDir. Without a collider the position itself goes
            // to the seat.
            if (_collisionCollider) {
                const Rect box = _collisionCollider->Bounds();
                reach = box.Size().x / 2 - glm::distance(Position(), box.Centre());
            }
            const std::vector<Vec2> path = FindRoutineToPos(seatPos - reach * seatDir, true);
            _dataComp->PathRoutine.assign(path.begin(), path.end());
            Log::Info("Fish {} takes seat {} at {}", SheetData()->id, seat, pot->GUID());
            if (_hudFishViewController)
                _hudFishViewController->ShowThoughtTipForFish(_parentEntity, true);
            return true;
        }
        if (pot->HasFoodType(_dataComp->DietItemID())) {
            pot->JoinWaitingForSeat(customer);
            // The search can run again while the fish still waits, so a pot is entered only once
            // and is later left only once.
            if (std::ranges::count(_waitingAtPots, pot) == 0)
                _waitingAtPots.push_back(pot);
            // With several such pots the last one stays here. Leaving relies on _waitingAtPots,
            // not on this.
            _awaitingFoodpot = pot;
        }
    }
    if (const Ref<FishEntityQuickTipStatusPanel> tip =
            _parentEntity->QuickTipHUD().As<FishEntityQuickTipStatusPanel>())
        tip->RefreshInfo();
    return false;
}

void FishEntityAI::LeaveFoodSpot() {
    if (_dataComp && _dataComp->BookedFoodSpot)
        _dataComp->BookedFoodSpot->ReleaseSeat(Ref<IFoodPotCustomer>(this));
    LeaveAllWaitingLists();
}

void FishEntityAI::LeaveAllWaitingLists() {
    // The member list is emptied before any pot is called, so a call that comes back into this
    // class finds nothing left to leave and cannot disturb the loop. Pots that have gone test
    // false and are passed over.
    for (const Ref<FoodPotEntity>& pot : std::exchange(_waitingAtPots, {}))
        if (pot)
            pot->LeaveWaitingForSeat(Ref<IFoodPotCustomer>(this));
    _awaitingFoodpot = nullptr;
}

void FishEntityAI::OnFoodDragHandle(const std::string& foodID) {
    if (_dataComp->Interactable() && foodID == _dataComp->DietItemID())
        _animationComp->SequenceAnims({"Ready_Eat"});
}

// Returns true only when the meal is taken. The early returns leave the animation alone; the wrong
// food, a drop out of reach or a meal already under way plays "Hover", unless the fish is waiting
// at a pot.
bool FishEntityAI::TryFeedFish(const std::string& foodID, int foodAmount, Vec2 worldPos) {
    if (!_dataComp) {
        Log::Info("{}: Missing _dataComp in FishEntityAI.", GetNode().Name());
        return false;
    }
    if (!_collisionCollider) {
        Log::Info("{}: Missing or destroyed _collisionCollider in FishEntityAI.", GetNode().Name());
        return false;
    }
    if (!_dataComp->Interactable())
        return false;
    // Being hungry or having no countdown left is enough. A relaxing fish with 30 left is refused,
    // while one with 0 left may eat although its state is not Hungry yet.
    if (_dataComp->FishState() != FishStates::Hungry && _dataComp->FeedingCountDown() > 0)
        return false;
    const bool taken = !foodID.empty() && foodID == _dataComp->DietItemID() && IsWithinReach(worldPos) &&
                       !_currentlyEatingFood;
    if (!taken) {
        if (!_waitingAtPots.empty() || _awaitingFoodpot)
            return false;
        _animationComp->SequenceAnims({"Hover"});
        return false;
    }
    // Cost and reward are settled before the meal's waits begin, so neither depends on the fish
    // living through its animations.
    LeaveAllWaitingLists();
    ShowMealEmphasis();
    DeductItemOrSoftCurrency(foodID, foodAmount);
    _fishFeedRewardManager->GiveRewardForFishFeed(*SheetData(), Position());
    EatFoodAsync().Forget();
    return true;
}

// Needs a collider. A point outside the box still counts when it is near the collider's node: with
// the default distance of 2, a drop 1.8 away is taken and one 2.5 away is not.
bool FishEntityAI::IsWithinReach(Vec2 worldPos) const {
    return _collisionCollider->Contains(worldPos) ||
           glm::distance(worldPos, _collisionCollider->GetNode().Position()) <= _feedingMaxDistance;
}

void FishEntityAI::ShowMealEmphasis() {
    if (!_emphasisParticles)
        return;
    _emphasisParticles->ShowEmphasisBubbles(Position());
    _emphasisParticles->ShowEmphasisSparkles(Position());
}

// foodAmount is a price, not a number of items. At a price of 30, a fish fed from a stock of 2
// leaves 1 and costs no coins; with a stock of 0, 30 coins are asked for.
void FishEntityAI::DeductItemOrSoftCurrency(const std::string& foodID, int foodAmount) {
    if (_inventoryManager->HasEnough(foodID, 1))
        _inventoryManager->TryModifyAmount(foodID, -1);
    else
        _currencyManager->DeductSoftCurrency(foodAmount);
}

void FishEntityAI::ForceLeaveFoodPot() {
    _dataComp->ChangeFishState(FishStates::Relaxing);
}

// Two flags keep a second meal out while this one runs. ShowSetStageFeedbackAsync clears
// _currentlyEatingFood, and the last line here makes the fish interactable again. A new early exit
// in between would have to restore both, or the fish could not be fed again.
Task<> FishEntityAI::EatFoodAsync() {
    _currentlyEatingFood = true;
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_eat");
    _dataComp->SetInteractable(false);
    if (_hudFishViewController)
        _hudFishViewController->HideThoughtTipForFish(_parentEntity);
    // The stage is raised before the animations are queued, because the result decides whether
    // "Grow" is among them and, later, which feedback is waited for.
    const bool newStage = SetFishStage(_dataComp->FishFeedStage() + 1);
    // A fish that has eaten waits at no other pot.
    LeaveAllWaitingLists();
    MessagePost::Broadcast(MessageIDs::OnFishFed, Ref<FishEntity>(_parentEntity));
    if (newStage)
        _animationComp->SequenceAnims({"Eat", "Grow", "Hover"});
    else
        _animationComp->SequenceAnims({"Eat", "Hover"});
    const float eating = _animationComp->GetAnimDuration("Eat");
    _dataComp->ChangeFishState(FishStates::Eating);
    // "Grow" is queued behind "Eat", so the feedback may start only after the length of "Eat";
    // otherwise its sparkles would run ahead of the animation.
    co_await Delay(eating, DestroyToken());
    co_await ShowSetStageFeedbackAsync(newStage);
    // The tip must not outlast the countdown: with a display time of 5 and 3 left, it is shown for
    // 3. A mature fish has already had a thought tip from the feedback instead.
    if (_hudFishViewController && !_dataComp->Mature())
        _hudFishViewController->ShowQuickTipForFish(
            _parentEntity, true,
            std::min(_fishConfigs->FRESHLY_FED_QUICK_TIP_DISPLAY_DURATION,
                     static_cast<float>(_dataComp->FeedingCountDown())));
    _dataComp->SetInteractable(true);
}

bool FishEntityAI::SetFishStage(int stage) {
    // Read before SetStage replaces it. Feed stages can share a grow stage, so the grow stages are
    // compared and not the numbers: if 1 and 2 belong to the same one, going from 1 to 2 returns
    // false.
    const int old = _dataComp->FishFeedStage();
    _dataComp->SetStage(stage, _timeManager->GetCurrentTimestamp());
    if (_dataComp->Mature())
        MessagePost::Broadcast(MessageIDs::OnFishBeMature, _parentEntity->GUID());
    return GrowStageOf(old) != GrowStageOf(stage);
}

Task<> FishEntityAI::ShowSetStageFeedbackAsync(bool stageChanged) {
    if (stageChanged) {
        if (_emphasisParticles)
            _emphasisParticles->ShowGrowSparkles(Position());
        co_await Delay(GROW_SPARKLE_LEAD, DestroyToken());
        co_await Delay(_animationComp->GetAnimDuration("Grow") - GROW_BUBBLE_LEAD, DestroyToken());
        if (_emphasisParticles)
            _emphasisParticles->ShowGrowBubbles(Position());
        co_await Delay(GROW_BUBBLE_LEAD, DestroyToken());
        // The figure is renewed only after the whole length of "Grow" has passed, so the change
        // does not cut into the animation.
        _skeletonSelector->RefreshGrowthStage();
        _audioController->PlayAudioEvent("SFX/sfx_com_fish_mature");
    }
    co_await Delay(FEEDBACK_TAIL, DestroyToken());
    // Reached with or without a change of stage. From here on the fish is relaxing, and Update may
    // show its countdown tips again.
    _dataComp->ChangeFishState(FishStates::Relaxing);
    _currentlyEatingFood = false;
    if (_hudFishViewController && _dataComp->Mature())
        _hudFishViewController->ShowThoughtTipForFish(_parentEntity, false);
}

void FishEntityAI::TryShowQuickTipForRemainingCooldown() {
    // A grown fish, or one that eats, shows none, and many of a full pond's are grown: the countdown, which
    // looks up the buffs and the sets' discounts, is worked out only for the others.
    if (_dataComp->Mature() || _currentlyEatingFood)
        return;
    const int left = _dataComp->FeedingCountDown();
    // Both ends count. With a limit of 5, a tip is shown from 5 down to 1; at 0 there is no time
    // left to show.
    if (left >= 1 && left <= _fishConfigs->FINAL_COUNTDOWN_UNTIL_HUNGRY) {
        if (_hudFishViewController)
            _hudFishViewController->ShowQuickTipForFish(_parentEntity, true, static_cast<float>(left));
        _parentEntity->SetShowingQuickTip(true);
    }
}

// A fish that is not hungry needs no flag, since BookFoodSpot reads the diet afresh whenever it is
// called.
void FishEntityAI::HandleDietChanged() {
    if (_dataComp->FishState() == FishStates::Hungry)
        ReevaluateFoodSpot = true;
}

void FishEntityAI::HandleHurry() {
    if (_emphasisParticles) {
        _emphasisParticles->ShowHurrySparkles(Position());
        _emphasisParticles->ShowGrowBubbles(Position());
    }
}

// Asks for neither the right food nor an ended countdown, and takes no payment, yet gives the
// reward. EatFoodAsync turns interactability off, which keeps a repeated call from starting a
// second meal.
void FishEntityAI::DebugFeedFish() {
    if (_dataComp->Interactable() && IsWithinReach(Position())) {
        ShowMealEmphasis();
        if (_fishFeedRewardManager)
            _fishFeedRewardManager->GiveRewardForFishFeed(*SheetData(), Position());
        EatFoodAsync().Forget();
    } else {
        _animationComp->SequenceAnims({"Hover"});
    }
}

void FishEntityAI::BeReleased() {
    // The state is the guard against a double release: a second call stops here, before it can
    // give the reward again.
    if (_dataComp->FishState() == FishStates::Releasing)
        return;
    _dataComp->ChangeFishState(FishStates::Releasing);
    // The reward is given now, so the fish leaves the save now: a save made during the swim out must
    // not hold both.
    _gameData->entityData.fishDict.erase(_parentEntity->GUID());
    if (_fishReleaseRewardManager)
        _fishReleaseRewardManager->GiveRewardForFishRelease(*SheetData(), Position());
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_release");
    if (_hudFishViewController) {
        _hudFishViewController->HideQuickTipForFish(_parentEntity, false);
        _hudFishViewController->HideThoughtTipForFish(_parentEntity);
    }
    MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, Ref<FishEntity>(_parentEntity));
}

void FishEntityAI::PrepareRelease() {
    GetNode().SetLocalRotation(0);
    const Vec2 releasePos = Position() + _fishConfigs->RELEASE_OFFSET;
    const Ref<SceneRoomManager>& rooms = _globalEntitySpawner->GetSceneRoomManager();
    if (rooms && !rooms->IsPositionAccessible(releasePos))
        _parentEntity->FlipHorizontal(true);
    // WaitingReleasePrepared turns the fish towards this point, so it has to be set before the
    // first question.
    _dataComp->ReleasePos = releasePos;
    // Outside a map there is no spawner, and the fish leaves without a silhouette.
    if (const Ref<SceneEntitySpawner>& spawner = _globalEntitySpawner->GetSceneEntitySpawner())
        _silhouetteAnim =
            spawner->SpawnSilhouetteAnim(&GetNode(), SheetData()->skeletonType, SheetData()->id);
}

// To be asked again until it returns true, as each call also drives the turn. The turn comes
// first, and only then does the silhouette's loading count. Without a stored release point the
// fish's own position is the target.
bool FishEntityAI::WaitingReleasePrepared() {
    if (!_movementComp->RotatingToPos(_dataComp->ReleasePos.value_or(Position()),
                                      _movementComp->GetRotateSpeed(FishSwimTypes::Normal)))
        return false;
    // A silhouette whose figure never came is no silhouette.
    return !_silhouetteAnim || _silhouetteAnim->SkeletonLoaded() || _silhouetteAnim->LoadFinished();
}

// Returns the length of the release clip, or 0 when the fish has no release animation, so the
// caller can tell how long the swim out lasts.
float FishEntityAI::StartSwimOut() {
    _parentEntity->PivotTransform()->SetLocalRotation(0);
    if (_silhouetteAnim && _showSilhouetteAnimation)
        _silhouetteAnim->StartAnimation();
    return _animationComp->Released();
}

void FishEntityAI::SwimmingOut() {
    if (const Ref<RigRenderer>& skeleton = _skeletonSelector->CurrentSkeletonAnimation())
        skeleton->SetColor(ReleaseAnimColor);
}

void FishEntityAI::FareWell() {
    _parentEntity->DestroySelf();
}

// Changes the flag and the collider together. EatFoodAsync changes only the flag, so the collider
// stays as it was during a meal.
void FishEntityAI::SetInteractable(bool enable) {
    Log::Info("Fish {} set interactable {}", _dataComp->SheetData()->id, enable ? "True" : "False");
    _dataComp->SetInteractable(enable);
    if (_collisionCollider)
        _collisionCollider->SetEnabled(enable);
}

// Without a routine manager the route is the straight line from the fish to the target. The
// unsmoothed route is returned just as it came, while a smoothed one is also kept in the water.
// The curve's detail grows with the route: 3 nodes at 10 segments each ask for 30.
std::vector<Vec2> FishEntityAI::FindRoutineToPos(Vec2 target, bool smoothCurve) const {
    const Ref<SceneRoomRoutineManager>& routes = _globalEntitySpawner->GetRoutineManager();
    const std::vector<Vec2> route =
        routes ? routes->GetRoutine(Position(), target) : std::vector<Vec2>{Position(), target};
    if (!smoothCurve)
        return route;
    std::vector<Vec2> path = extensions::CalculateBezierCurve(
        route, static_cast<int>(route.size()) * _fishConfigs->BEZIER_CURVE_SEGMENTS_PER_NODE);
    // One curve through the whole route cuts its corners, through the rock between rooms: each point is
    // pulled back into the water, far enough for the fish's body.
    if (_globalEntitySpawner->GetSceneRoomManager())
        for (Vec2& point : path)
            point = _movementComp->KeptInWater(point);
    return path;
}

void FishEntityAI::BookSwimLane() {
    if (!_swimLaneManager)
        return;
    SwimLaneInfo lane;
    _swimLaneManager->BookSwimLane(*this, lane);
    // Stored even when the lane has no spline, because LeaveSwimLane and OnDestroy need the LaneID
    // to give the place back. Such a lane sets neither a span nor a path.
    _dataComp->SwimLaneInfo = lane;
    if (!lane.SplineContainer)
        return;
    _movementComp->SetLaneSpan(FishEntityMovement::LaneSpan{lane.SplineContainer, lane.SplinePos,
                                                            lane.AvailableRatioMin, lane.AvailableRatioMax});
    // Any point of the booked stretch can become the target: with a range of 0.2 to 0.5, a draw of
    // 0.3 leads the fish to the point at 0.3 on the spline.
    const float ratio = Random::Range(lane.AvailableRatioMin, lane.AvailableRatioMax);
    const std::vector<Vec2> path = FindRoutineToPos(lane.PointAt(ratio), true);
    _dataComp->PathRoutine.assign(path.begin(), path.end());
}

// Resetting the info makes a second call skip the lane manager. The span is cleared in either
// case, so that the movement does not keep to a lane the fish no longer holds.
void FishEntityAI::LeaveSwimLane() {
    if (_dataComp && _dataComp->SwimLaneInfo) {
        if (_swimLaneManager)
            _swimLaneManager->LeaveLane(_dataComp->SwimLaneInfo->LaneID);
        _dataComp->SwimLaneInfo.reset();
    }
    if (_movementComp)
        _movementComp->SetLaneSpan(std::nullopt);
}

LanePreferences FishEntityAI::LanePreference() const {
    return _dataComp->LanePreference();
}

// A fish that others follow does not look for a leader itself, so a leader with its school does
// not become a follower through this call.
bool FishEntityAI::TrySocial() {
    if (!_dataComp->Sociable || LeaderAI->HasAnyFollower())
        return false;
    return SocialAI->TryChooseALeader();
}

void FishEntityAI::TryTriggerTagAction() {
    if (_dataComp->IsTagActionActive())
        return;
    // The timer stands still while an action is active, so the wait between two actions counts
    // from the end of the first. It is drawn anew even when no tag wins.
    _tagCheckTimer -= Time::Delta();
    if (_tagCheckTimer > 0)
        return;
    _tagCheckTimer = _fishConfigs->TAG_CHECK_CD.RandomValue();
    std::string won;
    // The first win ends the loop, so the order of TAG_CHANCES matters. If a fish has two of the
    // flags and each roll wins half the time, the first gets 50% of the checks and the second only
    // 25%.
    for (const TagChance& chance : _fishConfigs->TAG_CHANCES)
        if (_dataComp->HasFlag(chance.name) && chance.TryRollDiceToTrigger()) {
            won = chance.name;
            break;
        }
    // An empty name, from no win or from the filter, matches no branch. A filtered win is lost,
    // and no later tag is rolled in its place.
    const std::string tag = FilterTagAction(won);
    if (tag == FishTags::LightHover)
        InitLightHoverAction();
    else if (tag == FishTags::HeavyHover)
        InitHeavyHoverAction();
    else if (tag == FishTags::Dart)
        InitDartAction();
    else if (tag == FishTags::Angry)
        TryInitAngryAction();
    else if (tag == FishTags::Amphibious)
        TryInitAmphibiousAction();
    if (_dataComp->IsTagActionActive())
        Log::Info("Fish {} begins {}", SheetData()->id, tag);
}

std::string FishEntityAI::FilterTagAction(const std::string& tag) const {
    if (tag == FishTags::Amphibious && _dataComp->GrowStage() != FishGrowStages::Adult)
        return "";
    return tag;
}

void FishEntityAI::InitLightHoverAction() {
    _dataComp->ActiveTagAction = std::make_shared<FishEntityHoverAction>(
        _movementComp, _animationComp, static_cast<float>(_fishConfigs->LIGHT_HOVER_SECONDS));
}

void FishEntityAI::InitHeavyHoverAction() {
    _dataComp->ActiveTagAction = std::make_shared<FishEntityHoverAction>(
        _movementComp, _animationComp, static_cast<float>(_fishConfigs->HEAVY_HOVER_SECONDS));
}

void FishEntityAI::InitDartAction() {
    _dataComp->ActiveTagAction = std::make_shared<FishEntityDartAction>(
        _movementComp, _animationComp, static_cast<float>(_fishConfigs->DART_SECONDS));
}

// Picks the nearest relaxing, sociable fish whose hostility is strictly lower. For a fish of
// hostility 3, one of 2 qualifies and another of 3 does not. With no victim, no action starts and
// the fish waits for the next check.
void FishEntityAI::TryInitAngryAction() {
    std::vector<Ref<FishEntity>> victims;
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish()) {
        const Ref<FishEntityData>& data = fish->Data();
        if (fish != _parentEntity && data->SheetData()->hostility < SheetData()->hostility &&
            data->FishState() == FishStates::Relaxing && data->Sociable)
            victims.push_back(fish);
    }
    if (victims.empty())
        return;
    // Nearest first; fish at equal distance keep the order of the pool.
    std::ranges::stable_sort(victims, {}, [this](const Ref<FishEntity>& fish) {
        return glm::distance(fish->GetNode().Position(), Position());
    });
    _dataComp->ActiveTagAction = std::make_shared<FishEntityAngryAction>(_movementComp, _animationComp,
                                                                         _parentEntity, victims.front());
}

// Chooses among the available logs at random, books a place on one and swims to the water beside
// it. From the booking on, each way out has to give the place back, through LeaveLog here or
// through the callback handed to the action.
void FishEntityAI::TryInitAmphibiousAction() {
    std::vector<Ref<LogEntity>> logs;
    for (const Ref<LogEntity>& log : _logEntityPool->Entities())
        if (log->IsAvailable())
            logs.push_back(log);
    if (logs.empty())
        return;
    const Ref<LogEntity> log = logs[Random::Index(logs.size())];
    const Ref<ILogCustomer> customer(this);
    const LogPosInfo* seat = log->TryBookLogPos(customer);
    if (!seat)
        return;
    // A copy, so reordering does not touch the log's own list. With the places A and B, a seat
    // that can face only right leads the fish to A, one that cannot face right leads it to B, and
    // one that allows both sides leaves it to chance.
    std::vector<Ref<Node>> water = seat->WaterPosTrans;
    if (seat->CanFaceRight && seat->CanFaceLeft)
        water = extensions::Shuffle(water);
    else if (!seat->CanFaceRight)
        std::ranges::reverse(water);
    // The action needs two places in the water, so a seat with fewer is given back at once.
    if (water.size() < 2) {
        log->LeaveLog(customer);
        return;
    }
    const std::vector<Vec2> path = FindRoutineToPos(water[0]->Position(), true);
    _dataComp->PathRoutine.assign(path.begin(), path.end());
    // The callback holds its own copies of the log and the customer, so it can still name both
    // after this method has returned. It tests the log, which may have gone in the meantime.
    _dataComp->ActiveTagAction = std::make_shared<FishEntityAmphibiousAction>(
        _movementComp, _animationComp, _dataComp,
        FishEntityAmphibiousAction::LogPlaces{water[0], water[1], seat->SeatTrans},
        _fishConfigs->LAND_IDLING_SECONDS.RandomValue(), [log, customer] {
            if (log)
                log->LeaveLog(customer);
        });
}

void FishEntityAI::OnLogOverturnHandle() {
    // The cast gives null for no action as well as for one of another kind, so only a fish busy
    // with a log is stopped.
    if (const auto amphibious =
            std::dynamic_pointer_cast<FishEntityAmphibiousAction>(_dataComp->ActiveTagAction))
        amphibious->TerminateAction();
}

std::string FishEntityAI::LogCustomID() const {
    return _parentEntity->GUID();
}

// Skips the timer and the roll but keeps the tag and the adult stage as conditions, because
// FilterTagAction is not asked on this way.
void FishEntityAI::DebugForceToLog() {
    if (_dataComp->Interactable() && _dataComp->HasFlag(FishTags::Amphibious) &&
        _dataComp->GrowStage() == FishGrowStages::Adult)
        TryInitAmphibiousAction();
}

} // namespace game
