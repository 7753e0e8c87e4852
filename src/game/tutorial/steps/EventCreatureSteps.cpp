/*
 * Implements five player event steps: hatching an egg, feeding a fish, collecting a decoration's
 * food, releasing a fish and opening the milestones. IsPrerequisitesMet picks what the step is
 * about and asks the list for leave through _startRequestFunc. StartUpAsync then sets up guidance,
 * a dialog or a camera move and listens for the player's action, whose handler completes the step.
 * Cleanup removes the listeners, which may have been added while waiting or after the start.
 */
#include "game/tutorial/steps/EventCreatureSteps.h"

#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventHud.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<PlayerEventTutorialHatchEgg, PlayerEventTutorialFeedFish,
                        PlayerEventTutorialCollectFood, PlayerEventTutorialReleaseFish,
                        PlayerEventTutorialMilestone>
    REGISTERED;

constexpr char EVENT_FOOD_POT[] = "EVENT_IN";

void LogCheck(const std::string& id) {
    Log::Info("Tutorial {} check is prerequisites met", id);
}

void LogStarted(const std::string& id) {
    Log::Info("Tutorial {} has started", id);
}

} // namespace

// Hatching an event egg.

void PlayerEventTutorialHatchEgg::Describe(Fields<PlayerEventTutorialHatchEgg>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialHatchEgg::Inject(Injector& inject) {
    // The base call supplies the shared references, such as the guidance controller, that the
    // steps use without injecting them here.
    PlayerEventTutorialNode::Inject(inject);
    inject(_eggSlotEntityPool);
}

// Rebuilds the list of slots on each call, keeping those that hold an event egg ready to hatch.
// With three eggs of which one is such an egg, one slot is kept and leave is asked; with none, the
// result is false and the list is never asked.
bool PlayerEventTutorialHatchEgg::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    const int eggs = _eggSlotEntityPool->GetEggCount();
    if (eggs < 1) {
        Log::Info("GetEggCount <= 0");
        return false;
    }
    Log::Info("Tutorial {} GetEggCount {}", _tutorialID, eggs);
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    _readyToHatchEggSlots.clear();
    // The empty test comes first, so the species is read only from a slot that holds an egg.
    // Without a helper no slot qualifies.
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
        if (!slot->IsEmpty() && helper && helper->IsEventFish(slot->HatchingSpeciesID()) &&
            slot->IsReadyToHatch())
            _readyToHatchEggSlots.push_back(slot);
    return !_readyToHatchEggSlots.empty() && _startRequestFunc(_tutorialID);
}

void PlayerEventTutorialHatchEgg::OnPrerequisitesUnmet() {
    MessagePost::Listen(MessageIDs::OnEggReadyToHatch, this,
                        &PlayerEventTutorialHatchEgg::OnEggReadyToHatchHandle);
}

// The message may concern an egg that is not the event's, so the full check runs again and refills
// the slots. While it fails, the step keeps listening.
void PlayerEventTutorialHatchEgg::OnEggReadyToHatchHandle(const std::string&) {
    if (!IsPrerequisitesMet())
        return;
    // Removed before the start, so that a second egg becoming ready cannot start the step twice.
    MessagePost::Unlisten(MessageIDs::OnEggReadyToHatch, this,
                          &PlayerEventTutorialHatchEgg::OnEggReadyToHatchHandle);
    StartUpAsync().Forget();
}

Task<> PlayerEventTutorialHatchEgg::StartUpAsync() {
    LogStarted(_tutorialID);
    // Added before the dialog, so that an egg hatched while the dialog is open already completes
    // the step.
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &PlayerEventTutorialHatchEgg::OnEggHatchedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    // The dialog may end because the step was cancelled; the camera must not move after that.
    token.ThrowIfCancelled();
    // The slot is looked up after the dialog and may be gone by then, in which case the camera
    // stays where it is.
    if (const Ref<EggSlotEntity> slot =
            _readyToHatchEggSlots.empty() ? Ref<EggSlotEntity>() : _readyToHatchEggSlots.front())
        co_await PanAndZoomCamera(slot->GetNode().Position(), token);
}

// The identifier in the message is not compared, so the step completes on whichever egg hatches.
void PlayerEventTutorialHatchEgg::OnEggHatchedHandle(const std::string&) {
    Log::Info("Tutorial {} On egg hatched", _tutorialID);
    CompleteTutorial();
}

void PlayerEventTutorialHatchEgg::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnEggReadyToHatch, this,
                          &PlayerEventTutorialHatchEgg::OnEggReadyToHatchHandle);
    MessagePost::Unlisten(MessageIDs::OnEggHatched, this, &PlayerEventTutorialHatchEgg::OnEggHatchedHandle);
}

// Feeding an event fish.

void PlayerEventTutorialFeedFish::Describe(Fields<PlayerEventTutorialFeedFish>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialFeedFish::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_fishEntityPool, _foodPotEntityPool, _foodPotViewController);
}

// Needs an event fish that is not yet mature; the first one found is taken. The food pot is
// optional: without one the step still asks for leave, and StartUpAsync shows the fish instead.
bool PlayerEventTutorialFeedFish::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    // Both choices are reset before their search, so that a later check does not keep an earlier
    // fish or pot.
    _toFedFish = {};
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities())
        if (helper && fish->Data() && helper->IsEventFish(fish->SpeciesID()) && !fish->Data()->Mature()) {
            _toFedFish = fish;
            break;
        }
    if (!_toFedFish)
        return false;
    _foodPotEntity = {};
    for (const Ref<FoodPotEntity>& pot : _foodPotEntityPool->Entities())
        if (pot->IsEntityAllowedToBeActive() && pot->FoodpotID() == EVENT_FOOD_POT) {
            _foodPotEntity = pot;
            break;
        }
    return _startRequestFunc(_tutorialID);
}

Task<> PlayerEventTutorialFeedFish::StartUpAsync() {
    LogStarted(_tutorialID);
    if (_targetController) {
        // Only this first target gets a manual size and a widget scale of zero; the second is left
        // as Tap makes it.
        GuidanceItemConfig foodItem = Tap("FoodPotItemHud");
        foodItem.sizeMode = GuidanceSizeMode::Manual;
        foodItem.widgetScale = 0;
        _targetController->SetGuidanceTargets({foodItem, Tap("FoodSpotEvent")});
    }
    MessagePost::Listen(MessageIDs::OnFishFed, this, &PlayerEventTutorialFeedFish::OnFishFedHandle);
    // Falls back to an empty name if the fish has gone or has no sheet data, so the dialog is
    // shown either way.
    const std::string speciesName =
        _toFedFish && _toFedFish->Data()->SheetData()
            ? _localisationProvider->GetString(_toFedFish->Data()->SheetData()->name)
            : std::string();
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token, {speciesName});
    token.ThrowIfCancelled();
    // Without the event's pot, which the event shows before its tutorial, the fish itself is the place.
    if (_foodPotEntity)
        co_await PanAndZoomCamera(_foodPotEntity->GetNode().Position(), token);
    else if (_toFedFish)
        co_await PanAndZoomCamera(_toFedFish->GetNode().Position(), token);
}

// Feeding any event fish completes the step, not just the one chosen for the dialog.
void PlayerEventTutorialFeedFish::OnFishFedHandle(const Ref<FishEntity>& fishEntity) {
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    if (fishEntity && helper && helper->IsEventFish(*fishEntity))
        CompleteTutorial();
}

void PlayerEventTutorialFeedFish::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    // The player may have opened the food pot's HUD to follow the step, so it is closed with it,
    // but only if it is showing.
    if (_foodPotViewController && _foodPotViewController->IsVisible())
        _foodPotViewController->HideHUD();
    MessagePost::Unlisten(MessageIDs::OnFishFed, this, &PlayerEventTutorialFeedFish::OnFishFedHandle);
}

// Collecting the event decoration's food.

void PlayerEventTutorialCollectFood::Describe(Fields<PlayerEventTutorialCollectFood>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialCollectFood::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_decorSlotEntityPool);
}

// Takes the first slot whose displayed decoration belongs to the event. Slots without a display,
// and displays without a record, are passed over before the species is read.
bool PlayerEventTutorialCollectFood::IsPrerequisitesMet() {
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    _decorSlotEntity = {};
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities()) {
        if (!slot->HasDecorDisplayChild() || !helper)
            continue;
        const auto& record = slot->DecorDisplayChild()->DecorData();
        if (record && helper->IsEventDecor(record->speciesID)) {
            _decorSlotEntity = slot;
            break;
        }
    }
    LogCheck(_tutorialID);
    return _decorSlotEntity && _startRequestFunc(_tutorialID);
}

// Unlike hatching and releasing, this step does not wait for a message: it completes at once, so
// the steps after it are not held up.
void PlayerEventTutorialCollectFood::OnPrerequisitesUnmet() {
    CompleteTutorial();
}

Task<> PlayerEventTutorialCollectFood::StartUpAsync() {
    // The slot may have gone since the check, and every later line needs it.
    if (!_decorSlotEntity) {
        CompleteTutorial();
        co_return;
    }
    LogStarted(_tutorialID);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_decorSlotEntity->GetNode().Position(), token);
    token.ThrowIfCancelled();
    // An emptied slot has nothing left to collect.
    if (!_decorSlotEntity) {
        CompleteTutorial();
        co_return;
    }
    // Fetched only now, because the decoration may have changed during the dialog and the camera
    // move.
    const Ref<DecorDisplay> display = _decorSlotEntity->DecorDisplayChild();
    // The step ends only when a yield is collected, so a display with none ready has its timestamp
    // set to zero.
    if (display && !display->HasYieldToCollect())
        display->SetYieldTimestamp(0);
    if (display)
        GuidanceTargetInScene::Create(&display->GetNode(), _decorSlotEntity->GUID());
    else
        TargetOnRenderer(*_decorSlotEntity, _decorSlotEntity->GUID());
    // The name must be the GUID under which the target was created just above, whichever branch
    // made it.
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap(_decorSlotEntity->GUID())});
    // Added last, so collections made during the dialog or the camera move do not count.
    MessagePost::Listen(MessageIDs::OnDecorYieldCollected, this,
                        &PlayerEventTutorialCollectFood::OnDecorYieldCollectedHandle);
}

void PlayerEventTutorialCollectFood::OnDecorYieldCollectedHandle(
    const std::pair<Ref<DecorSlotEntity>, std::string>& harvest) {
    // Only the chosen slot counts; collecting from another decoration leaves the step running.
    if (harvest.first == _decorSlotEntity)
        CompleteTutorial();
}

void PlayerEventTutorialCollectFood::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnDecorYieldCollected, this,
                          &PlayerEventTutorialCollectFood::OnDecorYieldCollectedHandle);
}

// Releasing a grown event fish.

void PlayerEventTutorialReleaseFish::Describe(Fields<PlayerEventTutorialReleaseFish>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialReleaseFish::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_fishEntityPool);
}

// Looks for a mature event fish and asks for leave only when there is one. With none,
// _fishToRelease stays empty and the list is not asked.
bool PlayerEventTutorialReleaseFish::IsPrerequisitesMet() {
    LogCheck(_tutorialID);
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    _fishToRelease = {};
    // A fish that is already swimming out has sent its message, and would hold the step for ever.
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish())
        if (helper && fish->Data() && fish->Data()->Mature() && helper->IsEventFish(*fish)) {
            _fishToRelease = fish;
            break;
        }
    return _fishToRelease && _startRequestFunc(_tutorialID);
}

void PlayerEventTutorialReleaseFish::OnPrerequisitesUnmet() {
    MessagePost::Listen(MessageIDs::OnFishBeMature, this,
                        &PlayerEventTutorialReleaseFish::OnFishMatureHandle);
}

// Uses the fish named by the message instead of searching again. An unknown GUID gives an empty
// reference, and that or a fish from outside the event leaves the listener in place for the next
// message.
void PlayerEventTutorialReleaseFish::OnFishMatureHandle(const std::string& fishGUID) {
    const Ref<FishEntity> fish = _fishEntityPool->EntityDict().ValueOr(fishGUID);
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    if (!fish || !helper || !helper->IsEventFish(*fish))
        return;
    _fishToRelease = fish;
    // Removed before the start, so another fish maturing later cannot start the step again.
    MessagePost::Unlisten(MessageIDs::OnFishBeMature, this,
                          &PlayerEventTutorialReleaseFish::OnFishMatureHandle);
    StartUpAsync().Forget();
}

Task<> PlayerEventTutorialReleaseFish::StartUpAsync() {
    // With no fish left there is nothing to show, so the step ends as skipped instead of waiting
    // for a release.
    if (!_fishToRelease) {
        Log::Info("Tutorial {} has skipped", _tutorialID);
        CompleteTutorial(true);
        co_return;
    }
    LogStarted(_tutorialID);
    // Creates the target under the fish's GUID, the same name that the second Tap below refers to.
    TargetOnRenderer(*_fishToRelease, _fishToRelease->GUID());
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {Tap("FishEntityHudReleaseButton"), Tap(_fishToRelease->GUID())});
    // Added before the dialog, so a release made while it is open is not missed.
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this,
                        &PlayerEventTutorialReleaseFish::OnFishReleasedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    // The fish may have been released during the dialog, so it is tested again before its position
    // is read.
    if (_fishToRelease)
        co_await PanAndZoomCamera(_fishToRelease->GetNode().Position(), token);
}

// Any released fish of an event species completes the step. The species comes from the sheet data,
// so each link to it is tested first.
void PlayerEventTutorialReleaseFish::OnFishReleasedHandle(const Ref<FishEntity>& fishEntity) {
    const std::shared_ptr<PlayerEventDataHelper> helper = EventDataHelper();
    if (fishEntity && fishEntity->Data() && fishEntity->Data()->SheetData() && helper &&
        helper->IsEventFish(*fishEntity->Data()->SheetData()))
        CompleteTutorial();
}

void PlayerEventTutorialReleaseFish::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnFishBeMature, this,
                          &PlayerEventTutorialReleaseFish::OnFishMatureHandle);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this,
                          &PlayerEventTutorialReleaseFish::OnFishReleasedHandle);
}

// Opening the event's milestones.

void PlayerEventTutorialMilestone::Describe(Fields<PlayerEventTutorialMilestone>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialMilestone::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_playerEventHudController, _gachaController);
}

// Since this is true in every case, the class needs no handling for unmet prerequisites.
bool PlayerEventTutorialMilestone::IsPrerequisitesMet() {
    // It asks only to be marked started: whatever the answer, the strip on the HUD is always there to open.
    _startRequestFunc(_tutorialID);
    return true;
}

Task<> PlayerEventTutorialMilestone::StartUpAsync() {
    const CancellationToken token = _cancellationToken();
    // The waits below capture a reference of their own instead of the step, so their conditions do
    // not depend on the step's fields.
    const Ref<GachaController> gacha = _gachaController;
    // Holds the step back while the gacha is loaded; only then does it wait for the event HUD,
    // whose view is read next.
    co_await WaitWhile([gacha] { return gacha->IsLoaded(); }, token);
    LogStarted(_tutorialID);
    const Ref<PlayerEventHudController> hud = _playerEventHudController;
    co_await WaitUntil([hud] { return hud->IsLoaded(); }, token);
    // Kept in a field so that Cleanup can take the handler off the same view.
    _playerEventHudView = hud->View();
    // The target is created before it is asked for, and both places must use the same name.
    if (const Ref<Node> bar = hud->EventXPBarTransform())
        GuidanceTargetInUI::Create(bar, "EventXpLevelBar");
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("EventXpLevelBar")});
    // Added before the dialog, so that viewing a milestone while it is open completes the step.
    if (_playerEventHudView)
        _playerEventHudView->OnMilestoneViewed.Add(this,
                                                   &PlayerEventTutorialMilestone::OnMilestoneViewedHandle);
    co_await ShowDialog(token);
}

void PlayerEventTutorialMilestone::OnMilestoneViewedHandle() {
    CompleteTutorial();
}

void PlayerEventTutorialMilestone::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    // If the step ends before the HUD has loaded, the view is still empty and there is no handler
    // to remove.
    if (_playerEventHudView)
        _playerEventHudView->OnMilestoneViewed.RemoveAll(Ref<Object>(this));
}

} // namespace game
