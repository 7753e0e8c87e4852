/*
 * Runs the first-time tutorial's steps for feeding, releasing, hatching, hurrying and crafting.
 * Each ActiveNode looks for the fish, eggs or materials its step needs, and then starts the step,
 * skips it, or in the hatching, hurrying and crafting steps can listen for messages that repeat
 * the check. A started step sets its guidance targets or sends its guide, attaches handlers and
 * speaks, and the handlers decide from the current state of the world when to call
 * CompleteTutorial. The two feeding steps share one base that gathers the fish and the pot. Steps
 * that change shared state, such as the release tip's timing or the saved crafting progress, put
 * it back in Cleanup.
 */
#include "game/tutorial/steps/FishAndEggSteps.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/aquapedia/book/AquapediaCards.h"
#include "game/aquapedia/book/AquapediaView.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

// TutorialFeedingStep is not registered, since it serves only as the base of the two feeding
// steps.
const RegisterComponent<TutorialFeedFishOnce, TutorialFeedFishMature, TutorialReleaseFish, TutorialHatchEgg,
                        TutorialHurryEgg, TutorialCraftEgg>
    REGISTERED;

// The feeding and hatching steps both send the guide to this marker, so renaming it in a scene
// affects both.
const std::string GUIDE_MARKER = "TutorialFoodPotRight";
/// The pot of the first room.
const std::string FIRST_POT_GUID = "FoodPot00";

void LogCheck(const std::string& id) {
    Log::Info("Tutorial {} check is prerequisites met", id);
}

void LogStarted(const std::string& id) {
    Log::Info("Tutorial {} has started", id);
}

} // namespace

// The feeding steps.

void TutorialFeedingStep::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_fishEntityPool, _foodPotEntityPool, _foodPotViewController, _analyticsManager, _pondConfigs);
}

// Puts a guidance target on the first room's pot unless it already has one. Without that pot in
// the pool it does nothing.
void TutorialFeedingStep::EnsureFoodSpotTarget(const FoodPotEntityPool& pots) {
    const Ref<FoodPotEntity> pot = pots.EntityDict().ValueOr(FIRST_POT_GUID);
    if (!pot)
        return;
    // Both feeding steps come through here and the target outlives the call, so without this
    // search the second step would put a duplicate on the same pot.
    for (const Ref<GuidanceTargetInScene>& target : pot->GetNode().GetAllInChildren<GuidanceTargetInScene>())
        if (target->GuidanceTargetID() == FOOD_SPOT_TARGET_ID)
            return;
    // On the pot's belly rather than at its foot.
    const Ref<GuidanceTargetInScene> target =
        GuidanceTargetInScene::Create(&pot->GetNode(), std::string(FOOD_SPOT_TARGET_ID));
    // The offset is added to the position the target was created with: from (0, 0) it moves to (0,
    // 1.2).
    target->GetNode().SetLocalPosition(target->GetNode().LocalPosition() + Vec2{0, 1.2f});
}

// Gathers the fish and the pot, then starts or skips. These steps don't wait: with no fish to
// feed, no pot or a refused start they complete at once.
Task<> TutorialFeedingStep::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    LogCheck(_tutorialID);
    // Rebuilt from nothing, so that fish from an earlier activation are neither kept nor listed
    // twice.
    _fishEntities.clear();
    // IsFishToFeed is where the two feeding steps differ. Fish without data are passed over,
    // because it takes the data by reference.
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities())
        if (fish->Data() && IsFishToFeed(*fish->Data()))
            _fishEntities.push_back(fish);
    _foodPotEntity = FindFoodPot();
    // The request to start stands last, so the list is asked only when there is something to feed
    // and a pot to feed from. StartUpAsync relies on both.
    if (!_fishEntities.empty() && _foodPotEntity && _startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
    else
        CompleteTutorial(true);
}

// The first pot allowed to be active wins, in the pool's order. An empty result makes ActiveNode
// skip the step.
Ref<FoodPotEntity> TutorialFeedingStep::FindFoodPot() const {
    for (const Ref<FoodPotEntity>& pot : _foodPotEntityPool->Entities())
        if (pot->IsEntityAllowedToBeActive())
            return pot;
    return {};
}

// Reports the player's use of the pot to analytics. The handlers hold the analytics manager rather
// than the step, but are registered under the step so that Cleanup can remove them together.
void TutorialFeedingStep::ListenToFoodPot() {
    EnsureFoodSpotTarget(*_foodPotEntityPool);
    const Ref<AnalyticsManager> analytics = _analyticsManager;
    _foodPotEntity->OnFoodPotViewShownAction.Add(this, [analytics](bool isShowing) {
        analytics->LogEvent(isShowing ? "FoodPotMenuOpened" : "FoodPotMenuClosed");
    });
    _foodPotEntity->OnFoodItemDragStartedAction.Add(
        this, [analytics](const std::string&) { analytics->LogEvent("FoodDragStarted"); });
    _foodPotEntity->OnFoodItemDragEndedAction.Add(this, [analytics](const std::string&, bool isFishFed) {
        analytics->LogEvent("FoodDragEnded", {{"FishFed", isFishFed ? "True" : "False"}});
    });
}

Task<> TutorialFeedingStep::ShowDialogAndPanToThePot() {
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    // The camera goes to a configured position, not to the place of the pot that was found.
    co_await PanAndZoomCamera(_pondConfigs->DEFAULT_CAMERA_POS_AT_LEVEL1, token);
}

void TutorialFeedingStep::Cleanup() {
    TutorialNode::Cleanup();
    // Closes the food menu if the player still has it open when the step ends.
    if (_foodPotViewController && _foodPotViewController->IsVisible())
        _foodPotViewController->HideHUD();
    // Empty when the step was skipped for want of a pot. The pot outlives the step, so handlers
    // left on it would go on logging.
    if (_foodPotEntity) {
        _foodPotEntity->OnFoodPotViewShownAction.RemoveAll(this);
        _foodPotEntity->OnFoodItemDragStartedAction.RemoveAll(this);
        _foodPotEntity->OnFoodItemDragEndedAction.RemoveAll(this);
    }
}

void TutorialFeedFishOnce::Describe(Fields<TutorialFeedFishOnce>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialFeedFishOnce::Inject(Injector& inject) {
    TutorialFeedingStep::Inject(inject);
    inject(_tutorialCharacterController);
}

bool TutorialFeedFishOnce::IsFishToFeed(const FishEntityData& data) const {
    // Stage 0 still needs its one feeding; stage 1 and above are done.
    return data.FishFeedStage() < 1;
}

Task<> TutorialFeedFishOnce::StartUpAsync() {
    Log::Info("Tutorial {} has started, fish number to fed {}", _tutorialID, _fishEntities.size());
    const Ref<TutorialCharacterEntity> guide = _tutorialCharacterController->Character();
    // A guide who is already talking is left alone, so the sequence is not started over in the
    // middle of a speech.
    if (!guide || !guide->IsTalking())
        _tutorialCharacterController->RunTutorialSequence(SceneMarkerTypes::Turtle, GUIDE_MARKER,
                                                          _foodPotEntity->GetNode().Position(), {});
    // Each fish gets a target named by its GUID up front. PointToAHungerFish then moves from fish
    // to fish by naming another GUID, without creating more targets.
    for (const Ref<FishEntity>& fish : _fishEntities)
        GuidanceTargetInScene::Create(&fish->GetNode(), fish->GUID());
    // The list can't be empty here, since ActiveNode checked it before the start.
    PointToAHungerFish(_fishEntities.front());
    MessagePost::Listen(MessageIDs::OnFishFed, this, &TutorialFeedFishOnce::OnFishFedHandle);
    ListenToFoodPot();
    co_await ShowDialogAndPanToThePot();
}

// Replaces the guidance with a drag from the pot's food to this fish. The GUID must be one of
// those given a target in StartUpAsync.
void TutorialFeedFishOnce::PointToAHungerFish(const Ref<FishEntity>& fish) {
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {{.targetID = "FoodPotItemHud", .type = GuidanceType::DragTo, .toID = fish->GUID()},
             Tap("FoodSpot003")});
}

// Ignores which fish was fed and scans the list from its start for one still at stage 0. With
// stages 1, 0, 0 it points at the second fish; with 1, 1, 1 it falls through and completes the
// step.
void TutorialFeedFishOnce::OnFishFedHandle(const Ref<FishEntity>&) {
    for (const Ref<FishEntity>& fish : _fishEntities)
        // A fish that has gone counts as fed.
        if (fish && fish->Data() && fish->Data()->FishFeedStage() <= 0)
            return PointToAHungerFish(fish);
    _tutorialCharacterController->CleanWorkOrders();
    CompleteTutorial();
}

void TutorialFeedFishOnce::Cleanup() {
    TutorialFeedingStep::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnFishFed, this, &TutorialFeedFishOnce::OnFishFedHandle);
}

void TutorialFeedFishMature::Describe(Fields<TutorialFeedFishMature>& fields) {
    fields.Include<TutorialNode>();
}

bool TutorialFeedFishMature::IsFishToFeed(const FishEntityData& data) const {
    // A fish that has been fed but is not yet grown still belongs to this step, unlike in
    // TutorialFeedFishOnce.
    return !data.Mature();
}

Task<> TutorialFeedFishMature::StartUpAsync() {
    LogStarted(_tutorialID);
    if (_targetController)
        // The pot's food is pointed at, but drawn at no size: the finger on the fish is enough.
        _targetController->SetGuidanceTargets(
            {{.targetID = "FoodPotItemHud", .sizeMode = GuidanceSizeMode::Manual, .widgetScale = 0},
             Tap("FoodSpot003")});
    // One feeding need not make a fish grow up, so the step follows maturity and not the feeding
    // message.
    MessagePost::Listen(MessageIDs::OnFishBeMature, this, &TutorialFeedFishMature::HandleOnFishMatured);
    ListenToFoodPot();
    co_await ShowDialogAndPanToThePot();
}

// The message's ID is ignored and the whole list checked again, so a fish that was not listed
// can't end the step by growing up. With one fish grown, one gone and one still young, the step
// goes on.
void TutorialFeedFishMature::HandleOnFishMatured(const std::string&) {
    // A fish that has gone, released or destroyed, counts as grown.
    if (std::ranges::all_of(_fishEntities, [](const Ref<FishEntity>& fish) {
            return !fish || !fish->Data() || fish->Data()->Mature();
        }))
        CompleteTutorial();
}

void TutorialFeedFishMature::Cleanup() {
    TutorialFeedingStep::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnFishBeMature, this, &TutorialFeedFishMature::HandleOnFishMatured);
}

// Releasing.

void TutorialReleaseFish::Describe(Fields<TutorialReleaseFish>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialReleaseFish::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_fishEntityPool, _fishConfigs);
}

bool TutorialReleaseFish::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    // Cleared first, so that a repeated check doesn't list a fish twice. The list is fixed from
    // here on: fish that grow up later are not added to the step.
    _fishToRelease.clear();
    // A fish already swimming out has sent its release message, and would hold the step for ever.
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish())
        if (fish->Data() && fish->Data()->Mature())
            _fishToRelease.push_back(fish);
    return !_fishToRelease.empty() && _startRequestFunc(_tutorialID);
}

Task<> TutorialReleaseFish::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    // There is no waiting here: without a grown fish, or when the start is refused, the step is
    // skipped.
    if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        CompleteTutorial(true);
}

Task<> TutorialReleaseFish::StartUpAsync() {
    LogStarted(_tutorialID);
    // Must be read before the next line overwrites it. The optional also tells Cleanup whether
    // there is anything to restore.
    _originalReleaseTipHidingSec = _fishConfigs->RELEASE_TIP_HIDING_SEC;
    // The config object is injected and not the step's own, so the change reaches whoever else
    // reads it until Cleanup undoes it.
    _fishConfigs->RELEASE_TIP_HIDING_SEC = {0, 1};
    std::vector<GuidanceItemConfig> guidance{Tap("FishEntityHudReleaseButton")};
    for (const Ref<FishEntity>& fish : _fishToRelease) {
        // The map has two uses: it finds the target to hide, and its keys are the fish still to be
        // released.
        _guidanceTargets[fish->GUID()] = TargetOnFish(*fish, fish->GUID());
        guidance.push_back(Tap(fish->GUID()));
    }
    if (_targetController)
        _targetController->SetGuidanceTargets(guidance);
    // Attached after the map is filled, because the handler takes an empty map to mean that the
    // last fish has gone.
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &TutorialReleaseFish::OnFishReleasedHandle);
    co_await ShowDialog(_cancellationToken());
}

void TutorialReleaseFish::OnFishReleasedHandle(const Ref<FishEntity>& fish) {
    // Passes over fish the step didn't list, and a second message for one already counted, whose
    // GUID has left the map.
    if (!fish || !_guidanceTargets.contains(fish->GUID()))
        return;
    if (const Ref<Component> target = _guidanceTargets.ValueOr(fish->GUID()))
        target->GetNode().SetActive(false);
    // The count goes down by erasing: with fish A and B listed, releasing A leaves B in the map,
    // and releasing B empties it and completes the step.
    _guidanceTargets.erase(fish->GUID());
    if (_guidanceTargets.empty())
        CompleteTutorial();
}

void TutorialReleaseFish::Cleanup() {
    TutorialNode::Cleanup();
    // The exchange empties the optional, so a second Cleanup can't write the old value over a
    // newer one. A step that didn't start leaves the config alone.
    if (_originalReleaseTipHidingSec)
        _fishConfigs->RELEASE_TIP_HIDING_SEC = *std::exchange(_originalReleaseTipHidingSec, std::nullopt);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &TutorialReleaseFish::OnFishReleasedHandle);
}

// Hatching.

void TutorialHatchEgg::Describe(Fields<TutorialHatchEgg>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialHatchEgg::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_eggSlotEntityPool, _fishEntityPool, _tutorialCharacterController);
    inject.Optional(_sceneMarkerManager);
}

bool TutorialHatchEgg::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    const int eggs = _eggSlotEntityPool->GetEggCount();
    // Eggs that are still ripening count here too, so this return means there is no egg at all.
    // Eggs that aren't ready are sorted out by the loop below.
    if (eggs <= 0) {
        Log::Info("GetEggCount <= 0");
        return false;
    }
    Log::Info("Tutorial {} GetEggCount {}", _tutorialID, eggs);
    // The list is kept between checks and the search stops duplicates. If slot A was ready at a
    // refused check and B has joined it by the next, the list becomes A, B rather than A, A, B.
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
        if (!slot->IsEmpty() && slot->IsReadyToHatch() &&
            std::ranges::find(_readyToHatchEggSlots, slot) == _readyToHatchEggSlots.end())
            _readyToHatchEggSlots.push_back(slot);
    return !_readyToHatchEggSlots.empty() && _startRequestFunc(_tutorialID);
}

// Starts, skips or waits. No eggs but 3 fish means the step is skipped; 2 unripe eggs mean it
// waits; neither eggs nor fish also means it waits, since a first egg may still come.
Task<> TutorialHatchEgg::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    if (IsPrerequisitesMet()) {
        StartUpAsync().Forget();
    } else if (_eggSlotEntityPool->GetEggCount() <= 0 && _fishEntityPool->GetEntityNum() > 0) {
        // The eggs hatched before the step came, and nothing can lay another while it waits.
        CompleteTutorial(true);
    } else {
        MessagePost::Listen(MessageIDs::OnEggReadyToHatch, this, &TutorialHatchEgg::OnEggReadyToHatchHandle);
    }
}

void TutorialHatchEgg::OnEggReadyToHatchHandle(const std::string&) {
    // A failed check leaves the listener attached, so the next egg to ripen tries again.
    if (!IsPrerequisitesMet())
        return;
    // Removed before the start, so another egg that ripens can't start the step twice.
    MessagePost::Unlisten(MessageIDs::OnEggReadyToHatch, this, &TutorialHatchEgg::OnEggReadyToHatchHandle);
    StartUpAsync().Forget();
}

Task<> TutorialHatchEgg::StartUpAsync() {
    LogStarted(_tutorialID);
    // Attached before the dialog, because the egg can be hatched while it is still speaking.
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &TutorialHatchEgg::OnEggHatchedHandle);
    Vec2 marker{};
    // The guide jumps only when the scene has a marker manager and the marker is found. Otherwise
    // the zero position above would be used as if it were real.
    if (_sceneMarkerManager &&
        _sceneMarkerManager->GetMarkerPos(SceneMarkerTypes::Turtle, GUIDE_MARKER, marker))
        _tutorialCharacterController->JumpToPos(marker);
    // Read before the dialog, so the pan afterwards doesn't depend on a slot that may have been
    // emptied meanwhile. The check before the start guarantees a first slot.
    const Vec2 egg = _readyToHatchEggSlots.front()->EggPosition();
    _tutorialCharacterController->RunTutorialSequence(SceneMarkerTypes::Turtle, GUIDE_MARKER, egg, {});
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(egg, token);
}

// Waits for the slots that were ready at the start, whichever fish has hatched. With two such
// slots the first hatch leaves one filled and the step goes on; eggs that ripen later don't hold
// it.
void TutorialHatchEgg::OnEggHatchedHandle(const Ref<FishEntity>&) {
    Log::Info("Tutorial {} On egg hatched", _tutorialID);
    if (std::ranges::all_of(_readyToHatchEggSlots,
                            [](const Ref<EggSlotEntity>& slot) { return !slot || slot->IsEmpty(); }))
        CompleteTutorial();
}

// Covers both states, waiting for an egg to ripen and waiting for one to hatch.
void TutorialHatchEgg::Cleanup() {
    TutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnEggReadyToHatch, this, &TutorialHatchEgg::OnEggReadyToHatchHandle);
    MessagePost::Unlisten(MessageIDs::OnEggHatched, this, &TutorialHatchEgg::OnEggHatchedHandle);
}

// Hurrying.

void TutorialHurryEgg::Describe(Fields<TutorialHurryEgg>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("levelToStart", &TutorialHurryEgg::_levelToStart);
    fields.Optional("speciesToHurry", &TutorialHurryEgg::_speciesToHurry);
}

void TutorialHurryEgg::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_eggSlotEntityPool, _playerLevelManager, _collectionManager);
    // The start requirements are optional; without them IsPlayerEventLevelReached reports false
    // and can't skip the step.
    inject.Optional(_startRequirements);
}

bool TutorialHurryEgg::IsPlayerEventLevelReached() const {
    return _startRequirements && _startRequirements->IsPlayerLevelReached();
}

// Takes the first slot with an unripe egg of the wanted species. A ripe egg is passed over, since
// there is no time left to hurry. The field is written only on a match, and the return value tells
// whether this search found one.
bool TutorialHurryEgg::FindEggEntityToHurry() {
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
        if (!slot->IsEmpty() && !slot->IsReadyToHatch() && slot->HatchingSpeciesID() == _speciesToHurry) {
            _eggEntityToHurry = slot;
            return true;
        }
    return false;
}

bool TutorialHurryEgg::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    // The limit itself is enough: with _levelToStart at 3, level 2 fails and level 3 goes on to
    // the eggs.
    if (_playerLevelManager->PlayerLevel() < _levelToStart)
        return false;
    const int eggs = _eggSlotEntityPool->GetEggCount();
    if (eggs < 1) {
        Log::Info("GetEggCount <= 0");
        return false;
    }
    Log::Info("Tutorial {} GetEggCount {}", _tutorialID, eggs);
    FindEggEntityToHurry();
    return _eggEntityToHurry && _startRequestFunc(_tutorialID);
}

Task<> TutorialHurryEgg::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    // Both reasons to skip come before the prerequisites, so a step that is no longer wanted
    // doesn't ask to start even when a suitable egg is there.
    if (_collectionManager->GetSpeciesUnlockLevel(_speciesToHurry) == SpeciesUnlockLevel::Discovered ||
        IsPlayerEventLevelReached()) {
        CompleteTutorial(true);
    } else if (IsPrerequisitesMet()) {
        StartUpAsync().Forget();
    } else {
        // The three messages have different parts: gained XP can only end the wait by skipping the
        // step, while a level-up or a new egg can start it.
        MessagePost::Listen(MessageIDs::OnXPGain, this, &TutorialHurryEgg::OnXPGainHandle);
        MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &TutorialHurryEgg::OnPlayerLevelupHandle);
        MessagePost::Listen(MessageIDs::OnEggCreated, this, &TutorialHurryEgg::OnCheckStartHandle);
    }
}

// Ends the wait once the player reaches the level for player events, even if no suitable egg has
// appeared.
void TutorialHurryEgg::OnXPGainHandle(int) {
    if (IsPlayerEventLevelReached())
        CompleteTutorial(true);
}

void TutorialHurryEgg::OnPlayerLevelupHandle(int) {
    CheckStartup();
}

void TutorialHurryEgg::OnCheckStartHandle(const Ref<EggSlotEntity>&) {
    CheckStartup();
}

// Shared by the level-up and new-egg handlers, since either the level or the egg may be the last
// thing missing.
void TutorialHurryEgg::CheckStartup() {
    if (!IsPrerequisitesMet())
        return;
    // The XP listener goes as well: a step that has started is no longer skipped because of the
    // event's level.
    MessagePost::Unlisten(MessageIDs::OnXPGain, this, &TutorialHurryEgg::OnXPGainHandle);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialHurryEgg::OnPlayerLevelupHandle);
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &TutorialHurryEgg::OnCheckStartHandle);
    StartUpAsync().Forget();
}

Task<> TutorialHurryEgg::StartUpAsync() {
    if (!_eggEntityToHurry)
        co_return;
    LogStarted(_tutorialID);
    MessagePost::Listen(MessageIDs::OnEggHurried, this, &TutorialHurryEgg::OnEggHurriedHandle);
    // The egg may ripen by itself while the player listens to the dialog or looks for the button,
    // and then there would be nothing left to hurry.
    MessagePost::Listen(MessageIDs::OnEggReadyToHatch, this,
                        &TutorialHurryEgg::OnEggReadyBeforeHurriedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_eggEntityToHurry->GetNode().Position(), token);
    // The wait holds its own reference to the slot instead of the step. It also ends when the slot
    // has gone, and RefreshGuidance checks the reference again.
    const Ref<EggSlotEntity> slot = _eggEntityToHurry;
    // The tap targets are set only after the egg has finished spawning.
    co_await WaitWhile([slot] { return slot && slot->IsSpawning(); }, token);
    RefreshGuidance();
}

// Runs once after the spawn, and again whenever an egg ripens and another unripe one is left. The
// target's name and the tap below must use the same GUID.
void TutorialHurryEgg::RefreshGuidance() {
    if (!_eggEntityToHurry)
        return;
    GuidanceTargetInScene::Create(&_eggEntityToHurry->GetNode(), _eggEntityToHurry->GUID());
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("EggSlotHurryButton"), Tap(_eggEntityToHurry->GUID())});
}

// Accepts a hurry on whichever egg the player chose; neither slot nor species is compared.
void TutorialHurryEgg::OnEggHurriedHandle(const std::string&) {
    CompleteTutorial();
}

// When an egg ripens first, the step looks for another to hurry. With eggs A and B of the species
// and A now ripe, the guidance moves to B; once B ripens too, nothing is left and the step
// completes.
void TutorialHurryEgg::OnEggReadyBeforeHurriedHandle(const std::string&) {
    if (FindEggEntityToHurry())
        RefreshGuidance();
    else
        CompleteTutorial();
}

// The first three listeners belong to the wait and the last two to the started step. All five are
// removed because the step can end in either state.
void TutorialHurryEgg::Cleanup() {
    TutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnXPGain, this, &TutorialHurryEgg::OnXPGainHandle);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialHurryEgg::OnPlayerLevelupHandle);
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &TutorialHurryEgg::OnCheckStartHandle);
    MessagePost::Unlisten(MessageIDs::OnEggHurried, this, &TutorialHurryEgg::OnEggHurriedHandle);
    MessagePost::Unlisten(MessageIDs::OnEggReadyToHatch, this,
                          &TutorialHurryEgg::OnEggReadyBeforeHurriedHandle);
}

// Crafting.

void TutorialCraftEgg::Describe(Fields<TutorialCraftEgg>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("speciesID", &TutorialCraftEgg::_eggSpeciesIDToHatch);
    fields.Optional("eggNum", &TutorialCraftEgg::_eggNumToHatch);
    fields.Optional("maxLevel", &TutorialCraftEgg::_maxLevelForThis);
}

void TutorialCraftEgg::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_inventoryManager, _mapManager, _peloraGameData, _analyticsManager, _speciesTable,
           _aquapediaController, _speciesInfoController);
}

bool TutorialCraftEgg::IsPrerequisitesMet() {
    // The cost is checked for the eggs still to craft, so a player who comes back with some
    // already crafted needs materials for the rest alone.
    return _inventoryManager->HasEnough(_craftingCosts, EggsStillToCraft()) &&
           _mapManager->RemainingPopulation() >= _eggNumToHatch && _startRequestFunc(_tutorialID);
}

Task<> TutorialCraftEgg::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    // The sheet is read asynchronously, so the step may end meanwhile; the token goes along to
    // stop the read.
    const auto species = co_await _speciesTable->GetItem(_eggSpeciesIDToHatch, _cancellationToken());
    // Without the species there are no costs to check and no egg that could match, so the step is
    // skipped rather than left waiting.
    if (!species) {
        Log::Error("Tutorial {}: there is no species {} to craft", _tutorialID, _eggSpeciesIDToHatch);
        co_return CompleteTutorial(true);
    }
    // Must be set before IsPrerequisitesMet, which compares the inventory with these costs.
    _craftingCosts = species->CraftingCosts();
    // Read at activation, not at injection: a later craft step must not start with this one's eggs.
    _hatchedEggNum = _peloraGameData->tutorialData.currentTutorialProgress;
    Log::Info("Tutorial {} : {}", _tutorialID, _hatchedEggNum);
    if (IsPrerequisitesMet()) {
        StartUpAsync().Forget();
        co_return;
    }
    // Set when the listeners are attached and cleared by StopWaiting. The handlers test it, so a
    // call outside the wait starts nothing.
    _waiting = true;
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &TutorialCraftEgg::OnInventoryModifiedHandle);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &TutorialCraftEgg::OnSpeciesReleasedHandle);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &TutorialCraftEgg::OnPlayerLevelUpHandle);
}

void TutorialCraftEgg::OnInventoryModifiedHandle() {
    if (_waiting && IsPrerequisitesMet())
        StartUpAsync().Forget();
}

// Releasing a fish can make room in the population, the other half of the check, so the same check
// is run again.
void TutorialCraftEgg::OnSpeciesReleasedHandle(const Ref<FishEntity>&) {
    OnInventoryModifiedHandle();
}

void TutorialCraftEgg::OnPlayerLevelUpHandle(int level) {
    // The wait is given up above the limit: with _maxLevelForThis at 5, level 5 still waits and
    // level 6 completes the step. Once crafting has started, levels no longer matter.
    if (_waiting && level > _maxLevelForThis)
        CompleteTutorial();
}

// Called when the step starts and again from Cleanup, so it must work whether or not the listeners
// are attached.
void TutorialCraftEgg::StopWaiting() {
    _waiting = false;
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this,
                          &TutorialCraftEgg::OnInventoryModifiedHandle);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &TutorialCraftEgg::OnSpeciesReleasedHandle);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialCraftEgg::OnPlayerLevelUpHandle);
}

Task<> TutorialCraftEgg::StartUpAsync() {
    LogStarted(_tutorialID);
    // OnCraftPageUpdatedHandle rewrites the entry at index 1, so the create button has to stay
    // second in this list.
    _guidanceItemConfigs = {
        {.targetID = "AquapediaLockedPage", .sizeMode = GuidanceSizeMode::Manual, .widgetScale = 0},
        Tap("CraftingPageCreateButton"),
        Tap("SpeciesCard"),
        Tap("AquapediaButton")};
    if (_targetController)
        _targetController->SetGuidanceTargets(_guidanceItemConfigs);
    // Ends the wait before the dialog is awaited. Otherwise each inventory change during the
    // dialog could start the step again.
    StopWaiting();
    MessagePost::Listen(MessageIDs::OnCraftPageShown, this, &TutorialCraftEgg::OnCraftPageShownHandle);
    MessagePost::Listen(MessageIDs::OnCraftPageUpdated, this, &TutorialCraftEgg::OnCraftPageUpdatedHandle);
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &TutorialCraftEgg::OnEggCreatedHandle);
    // The species card exists only while the book shows it, so its target is made anew on display
    // and on refresh, and dropped on closing.
    _aquapediaController->OnDisplayed.AddUnique(this, &TutorialCraftEgg::PointAtSpeciesCard);
    _aquapediaController->OnSectionRefreshed.AddUnique(this, &TutorialCraftEgg::PointAtSpeciesCard);
    _aquapediaController->OnClosed.AddUnique(this, &TutorialCraftEgg::ForgetSpeciesCard);
    // The dialog's text receives the number of eggs left, not the step's whole number.
    co_await ShowDialog(_cancellationToken(), {std::to_string(EggsStillToCraft())});
}

void TutorialCraftEgg::OnCraftPageShownHandle(const std::string& speciesID) {
    // The page of another species keeps its own count; OnCraftPageUpdatedHandle guides the player
    // away from it.
    if (speciesID != _eggSpeciesIDToHatch)
        return;
    _cachedCraftNumAtCraftPage = -1;
    // The page answers at once with OnCraftPageUpdated, which counts no tap while the cache is -1.
    _speciesInfoController->UpdateSpawnCount(EggsStillToCraft());
    // From here on a different count means a tap by the player. With 2 eggs left the cache is 2,
    // so an update to 3 is logged as an increment and the cache becomes 3.
    _cachedCraftNumAtCraftPage = EggsStillToCraft();
}

// Drops the old target first, so a refresh doesn't leave two with the same name. If the book has
// no card for the species at the moment, no target is made.
void TutorialCraftEgg::PointAtSpeciesCard() {
    ForgetSpeciesCard();
    if (const Ref<AquapediaCard> card = _aquapediaController->GetButtonForSpecies(_eggSpeciesIDToHatch))
        _speciesCardTarget = GuidanceTargetInUI::Create(&card->GetNode(), "SpeciesCard");
}

void TutorialCraftEgg::ForgetSpeciesCard() {
    if (_speciesCardTarget)
        _speciesCardTarget->GetNode().Destroy();
    // Cleared after the destruction, so that closing the book and then running Cleanup doesn't
    // destroy the target twice.
    _speciesCardTarget = {};
}

void TutorialCraftEgg::OnCraftPageUpdatedHandle(const CraftCount& page) {
    const auto& [speciesID, count] = page;
    // A negative cache marks an update that the step itself caused, which must not be logged as a
    // tap. An unchanged count is no tap either.
    if (_cachedCraftNumAtCraftPage >= 0 && _cachedCraftNumAtCraftPage != count) {
        _analyticsManager->LogEvent(count > _cachedCraftNumAtCraftPage ? "FishCraftIncrementTapped"
                                                                       : "FishCraftDecrementTapped",
                                    {{"Craft Count", std::to_string(count)}});
        _cachedCraftNumAtCraftPage = count;
    }
    if (speciesID == _eggSpeciesIDToHatch) {
        // The difference picks the button. With 2 eggs left, a count of 1 gives 1 and points at
        // increment, 2 gives 0 and points at create, and 3 gives -1 and points at decrement.
        const int remaining = EggsStillToCraft() - count;
        _guidanceItemConfigs[1].targetID = remaining > 0    ? "CraftingPageIncrementButton"
                                           : remaining == 0 ? "CraftingPageCreateButton"
                                                            : "CraftingPageDecrementButton";
    } else {
        // The page shows another species, so the way forward is to close it and choose the right
        // card.
        _guidanceItemConfigs[1].targetID = "SpeciesInfoViewCloseButton";
    }
    if (_targetController)
        _targetController->SetGuidanceTargets(_guidanceItemConfigs);
}

void TutorialCraftEgg::OnEggCreatedHandle(const Ref<EggSlotEntity>& slot) {
    const std::string species = slot ? slot->HatchingSpeciesID() : "";
    Log::Info("Tutorial {}, on Egg Created {}", _tutorialID, species);
    // Eggs of other species neither count nor repeat the dialog.
    if (species != _eggSpeciesIDToHatch)
        return;
    ++_hatchedEggNum;
    // Speaks again with the new number while eggs remain. The handler can't await, so the dialog
    // runs on by itself.
    if (EggsStillToCraft() > 0)
        ShowDialog(_cancellationToken(), {std::to_string(EggsStillToCraft())}).Forget();
    // Stored after each egg, so a new activation can take up the count. It comes before
    // CompleteTutorial because a later write could replace the zero that Cleanup leaves.
    _peloraGameData->tutorialData.currentTutorialProgress = _hatchedEggNum;
    if (EggsStillToCraft() <= 0)
        CompleteTutorial();
}

void TutorialCraftEgg::Cleanup() {
    TutorialNode::Cleanup();
    // The saved field is shared by the craft steps, so it goes back to zero for the next one.
    _peloraGameData->tutorialData.currentTutorialProgress = 0;
    StopWaiting();
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &TutorialCraftEgg::OnEggCreatedHandle);
    MessagePost::Unlisten(MessageIDs::OnCraftPageShown, this, &TutorialCraftEgg::OnCraftPageShownHandle);
    MessagePost::Unlisten(MessageIDs::OnCraftPageUpdated, this, &TutorialCraftEgg::OnCraftPageUpdatedHandle);
    _aquapediaController->OnDisplayed.Remove(this, &TutorialCraftEgg::PointAtSpeciesCard);
    _aquapediaController->OnSectionRefreshed.Remove(this, &TutorialCraftEgg::PointAtSpeciesCard);
    _aquapediaController->OnClosed.Remove(this, &TutorialCraftEgg::ForgetSpeciesCard);
    // Closing the book is what normally drops the card's target, but the step can end while the
    // book is still open.
    ForgetSpeciesCard();
}

} // namespace game
