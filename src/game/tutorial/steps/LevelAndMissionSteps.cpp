/*
 * Runs the tutorial steps that wait for a player level, for XP or for progress on a mission.
 * ActiveNode lets the base node go first, checks for cancellation, then asks `_startRequestFunc`
 * and leaves StartUpAsync running on its own; the level steps test the level before they ask.
 * StartUpAsync shows the dialog and hooks a handler to a message or event, and that handler later
 * completes the step. Cleanup takes the same handlers off again, so anything newly hooked in
 * StartUpAsync needs its counterpart there. Two shared bases carry this flow for several steps,
 * which supply their own camera position, skip test or action after the dialog.
 */
#include "game/tutorial/steps/LevelAndMissionSteps.h"

#include "engine/task/Waits.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionsMenu.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/tutorial/steps/FishAndEggSteps.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/unlockers/SetUnlockerEntity.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

// Only the concrete steps are registered; TutorialReachLevelStep and TutorialMissionProgressStep
// serve purely as bases.
const RegisterComponent<TutorialReachLevel2, TutorialReachLevel3, TutorialReachLevel4, TutorialMission,
                        TutorialCollectMission, TutorialCompleteMission, TutorialTryNextMission>
    REGISTERED;

constexpr float GUIDANCE_REFRESH_SECONDS = 1;

} // namespace

// Level 2.

void TutorialReachLevel2::Describe(Fields<TutorialReachLevel2>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("completeAtLevel", &TutorialReachLevel2::_completeAtLevel);
}

void TutorialReachLevel2::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_fishEntityPool, _foodPotEntityPool, _foodPotViewController, _playerLevelManager, _pondConfigs);
}

// A player already at the level completes the step as skipped, without a start request. Otherwise
// the step begins only if the request is granted, and this task ends without waiting for it.
Task<> TutorialReachLevel2::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (_playerLevelManager->PlayerLevel() >= _completeAtLevel)
        CompleteTutorial(true);
    else if (_startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
}

// The level handler is hooked only after the dialog and the camera move, so the level has to be
// read once more before the refresh loop starts.
Task<> TutorialReachLevel2::StartUpAsync() {
    Log::Info("Tutorial {} has started", _tutorialID);
    _fishEntities = _fishEntityPool->Entities();
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_pondConfigs->DEFAULT_CAMERA_POS_AT_LEVEL1, token);
    token.ThrowIfCancelled();
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &TutorialReachLevel2::OnPlayerLevelUpHandle);
    // A level reached while the step spoke would otherwise hold the tutorial until the next.
    if (_playerLevelManager->PlayerLevel() >= _completeAtLevel)
        co_return CompleteTutorial();
    RefreshGuidancesAsync().Forget();
}

// Chooses the pointer afresh about once a second until the token is cancelled, because fish grow
// and become hungry while the step runs. Releasing comes before feeding: with one mature fish and
// three hungry ones, the pointer is for the release. When neither applies the targets are emptied,
// so no pointer is left over from an earlier pass.
Task<> TutorialReachLevel2::RefreshGuidancesAsync() {
    const CancellationToken token = _cancellationToken();
    while (!token.IsCancelled()) {
        _fishEntities = _fishEntityPool->Entities();
        // Wraps a test so that a fish without data fails it instead of being dereferenced.
        const auto is = [](auto test) {
            return [test](const Ref<FishEntity>& fish) { return fish->Data() && test(*fish->Data()); };
        };
        // A mature fish that is not interactable also leads into this branch. GuideToReleaseFish
        // then passes over it, so the release button may be the only target given.
        if (std::ranges::any_of(_fishEntities, is([](const FishEntityData& data) {
                                    return data.Mature() && data.FishState() != FishStates::Releasing;
                                })))
            GuideToReleaseFish();
        else if (std::ranges::any_of(_fishEntities, is([](const FishEntityData& data) {
                                         return data.FishState() == FishStates::Hungry && data.Interactable();
                                     })))
            GuildToFeedFish();
        else if (_targetController)
            _targetController->SetGuidanceTargets();
        co_await Delay(GUIDANCE_REFRESH_SECONDS, token);
    }
}

// Lists the release button first and then every mature, interactable fish. With two such fish the
// pointer gets three targets.
void TutorialReachLevel2::GuideToReleaseFish() {
    std::vector<GuidanceItemConfig> guidance{Tap("FishEntityHudReleaseButton")};
    for (const Ref<FishEntity>& fish : _fishEntities) {
        if (!fish->Data() || !fish->Data()->Mature() || !fish->Data()->Interactable())
            continue;
        // This runs on every refresh, so the ids already handled are remembered; without them a
        // fish would be given another target each second.
        if (std::ranges::find(_addedTargetIDs, fish->GUID()) == _addedTargetIDs.end()) {
            TargetOnFish(*fish, fish->GUID());
            _addedTargetIDs.push_back(fish->GUID());
        }
        guidance.push_back(Tap(fish->GUID()));
    }
    if (_targetController)
        _targetController->SetGuidanceTargets(guidance);
}

// Called on each refresh while a fish is hungry and none is to be released, so the food spot
// target is ensured before every time it is named.
void TutorialReachLevel2::GuildToFeedFish() {
    TutorialFeedingStep::EnsureFoodSpotTarget(*_foodPotEntityPool);
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {{.targetID = "FoodPotItemHud", .sizeMode = GuidanceSizeMode::Manual, .widgetScale = 0},
             Tap("FoodSpot003")});
}

// Compares with >= so that a jump past the wanted level, say from 1 to 3 when 2 is asked for,
// still completes the step.
void TutorialReachLevel2::OnPlayerLevelUpHandle(int level) {
    if (level >= _completeAtLevel)
        CompleteTutorial();
}

// The food pot view may still be open when the step ends, so it is hidden here.
void TutorialReachLevel2::Cleanup() {
    TutorialNode::Cleanup();
    if (_foodPotViewController && _foodPotViewController->IsVisible())
        _foodPotViewController->HideHUD();
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialReachLevel2::OnPlayerLevelUpHandle);
}

// Levels 3 and 4.

void TutorialReachLevelStep::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_playerLevelManager);
}

Task<> TutorialReachLevelStep::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (_playerLevelManager->PlayerLevel() >= _completeAtLevel)
        CompleteTutorial(true);
    else if (_startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
}

// The level is read again because this runs after the start request. The handlers are hooked
// before the dialog, unlike in the level 2 step, so XP or a level gained while it is open counts
// at once.
Task<> TutorialReachLevelStep::StartUpAsync() {
    if (_playerLevelManager->PlayerLevel() >= _completeAtLevel)
        co_return CompleteTutorial(true);
    // XP is measured from here, so what the player had before the step does not count towards the
    // goal.
    _startingXP = _playerLevelManager->XpThisLevel();
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &TutorialReachLevelStep::HandleOnPlayerLevelUp);
    MessagePost::Listen(MessageIDs::OnXPGain, this, &TutorialReachLevelStep::HandleOnXPGain);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    // A step with nothing to show returns no position, and the camera then stays where it is.
    if (const auto look = LookAt())
        co_await PanAndZoomCamera(*look, token);
}

// The amount in the message is ignored and the running total is compared with the start. Starting
// at 30 with 50 to gain, the step completes once XpThisLevel reads 80.
void TutorialReachLevelStep::HandleOnXPGain(int) {
    if (_playerLevelManager->XpThisLevel() - _startingXP >= _completeAfterGainingXP)
        CompleteTutorial();
}

void TutorialReachLevelStep::HandleOnPlayerLevelUp(int level) {
    if (level >= _completeAtLevel)
        CompleteTutorial();
}

// Runs from both CompleteTutorial and Cleanup, and also when a step is skipped before it has
// hooked anything, so it must stay harmless to repeat.
void TutorialReachLevelStep::StopListening() {
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialReachLevelStep::HandleOnPlayerLevelUp);
    MessagePost::Unlisten(MessageIDs::OnXPGain, this, &TutorialReachLevelStep::HandleOnXPGain);
}

// Unhooks first, so that a level or XP message sent during completion cannot complete the step a
// second time.
void TutorialReachLevelStep::CompleteTutorial(bool skipped) {
    StopListening();
    TutorialNode::CompleteTutorial(skipped);
}

void TutorialReachLevelStep::Cleanup() {
    TutorialNode::Cleanup();
    StopListening();
}

void TutorialReachLevel3::Describe(Fields<TutorialReachLevel3>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("setUnlockerID", &TutorialReachLevel3::_setUnlockerID);
    fields.Optional("completeAtLevel", &TutorialReachLevel3::_completeAtLevel);
    fields.Optional("completeAfterGainingXP", &TutorialReachLevel3::_completeAfterGainingXP);
}

void TutorialReachLevel3::Inject(Injector& inject) {
    TutorialReachLevelStep::Inject(inject);
    inject(_setUnlockerEntityPool);
}

// Looks at the unlocker with the configured id, or gives nothing when the pool has none.
std::optional<Vec2> TutorialReachLevel3::LookAt() const {
    if (const Ref<SetUnlockerEntity> unlocker = _setUnlockerEntityPool->GetEntityByGuid(_setUnlockerID))
        return unlocker->GetNode().Position();
    return std::nullopt;
}

void TutorialReachLevel4::Describe(Fields<TutorialReachLevel4>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("roomToOpen", &TutorialReachLevel4::_roomToOpen);
    fields.Optional("completeAtLevel", &TutorialReachLevel4::_completeAtLevel);
    fields.Optional("completeAfterGainingXP", &TutorialReachLevel4::_completeAfterGainingXP);
}

void TutorialReachLevel4::Inject(Injector& inject) {
    TutorialReachLevelStep::Inject(inject);
    // The manager is optional here, which is why LookAt tests it before use.
    inject.Optional(_expansionManager);
}

std::optional<Vec2> TutorialReachLevel4::LookAt() const {
    if (!_expansionManager)
        return std::nullopt;
    // A room without an entry in the locker dictionary yields null, and the camera is not moved.
    if (const auto unlocker = _expansionManager->LockerEntityDict().ValueOr(_roomToOpen))
        return unlocker->GetNode().Position();
    return std::nullopt;
}

// Missions.

void TutorialMission::Describe(Fields<TutorialMission>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialMission::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_missionsMenuController);
}

Task<> TutorialMission::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (_startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
}

// The step ends when the missions menu closes, not when it opens. The handler is hooked before the
// dialog, so closing the menu while the dialog is still up counts too.
Task<> TutorialMission::StartUpAsync() {
    Log::Info("Tutorial {} has started", _tutorialID);
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("MissionButton")});
    _missionsMenuController->OnClosed.AddUnique(this, &TutorialMission::OnMissionViewedHandle);
    co_await ShowDialog(_cancellationToken());
}

void TutorialMission::OnMissionViewedHandle() {
    CompleteTutorial();
}

void TutorialMission::Cleanup() {
    TutorialNode::Cleanup();
    if (_missionsMenuController)
        _missionsMenuController->OnClosed.Remove(this, &TutorialMission::OnMissionViewedHandle);
}

void TutorialCollectMission::Describe(Fields<TutorialCollectMission>& fields) {
    fields.Include<TutorialNode>();
    fields.Add("missionID", &TutorialCollectMission::_missionIDToCollect);
}

void TutorialCollectMission::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_missionManager, _missionsMenuController);
}

Task<> TutorialCollectMission::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (_startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
}

// The mission is checked only here, after the start request was granted, so a mission already
// collected is skipped from within a started step.
Task<> TutorialCollectMission::StartUpAsync() {
    if (_missionManager->IsMissionCollected(_missionIDToCollect))
        co_return CompleteTutorial(true);
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("MissionCollectButton"), Tap("MissionButton")});
    _missionsMenuController->OnClosed.AddUnique(this, &TutorialCollectMission::HandleOnMissionViewClosed);
    co_await ShowDialog(_cancellationToken());
}

// Closing the menu without collecting leaves the step running and the handler in place, so a later
// closing can still complete it. Collecting alone does not end the step until the menu closes.
void TutorialCollectMission::HandleOnMissionViewClosed() {
    if (_missionManager->IsMissionCollected(_missionIDToCollect))
        CompleteTutorial();
}

void TutorialCollectMission::Cleanup() {
    if (_missionsMenuController)
        _missionsMenuController->OnClosed.Remove(this, &TutorialCollectMission::HandleOnMissionViewClosed);
    TutorialNode::Cleanup();
}

void TutorialMissionProgressStep::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_missionManager);
}

// Decides at the start whether there is anything left to do; a derived step can widen it.
bool TutorialMissionProgressStep::ShouldSkip() const {
    return _missionManager->IsMissionCompleteOrCollected(_missionID);
}

Task<> TutorialMissionProgressStep::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (_startRequestFunc(_tutorialID))
        StartUpAsync().Forget();
}

// Progress is followed from before the dialog, so a mission completed while it is open ends the
// step. AfterDialog is the derived step's turn and is not reached if the token was cancelled
// meanwhile.
Task<> TutorialMissionProgressStep::StartUpAsync() {
    if (ShouldSkip())
        co_return CompleteTutorial(true);
    _missionManager->OnMissionStatusUpdate.AddUnique(
        this, &TutorialMissionProgressStep::HandleOnMissionStatusUpdated);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await AfterDialog(token);
}

// Tests the mission alone rather than ShouldSkip, so a derived step's extra skip conditions count
// only at the start.
void TutorialMissionProgressStep::HandleOnMissionStatusUpdated() {
    if (_missionManager->IsMissionCompleteOrCollected(_missionID))
        CompleteTutorial();
}

void TutorialMissionProgressStep::Cleanup() {
    TutorialNode::Cleanup();
    if (_missionManager)
        _missionManager->OnMissionStatusUpdate.Remove(
            this, &TutorialMissionProgressStep::HandleOnMissionStatusUpdated);
}

void TutorialCompleteMission::Describe(Fields<TutorialCompleteMission>& fields) {
    fields.Include<TutorialNode>();
    fields.Add("missionID", &TutorialCompleteMission::_missionID);
}

void TutorialCompleteMission::Inject(Injector& inject) {
    TutorialMissionProgressStep::Inject(inject);
    inject(_pondConfigs);
}

Task<> TutorialCompleteMission::AfterDialog(CancellationToken token) {
    co_await PanAndZoomCamera(_pondConfigs->DEFAULT_CAMERA_POS_AT_LEVEL1, std::move(token));
}

void TutorialTryNextMission::Describe(Fields<TutorialTryNextMission>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("missionID", &TutorialTryNextMission::_missionID);
    fields.Optional("autoCompleteAtLevel", &TutorialTryNextMission::_autoCompleteAtLevel);
}

void TutorialTryNextMission::Inject(Injector& inject) {
    TutorialMissionProgressStep::Inject(inject);
    inject(_playerLevelManager);
}

// Also skips for a player who is far enough on, whatever the mission's state. With a threshold of
// 4, a fractional level of 3.9 still runs the step and 4.0 skips it.
bool TutorialTryNextMission::ShouldSkip() const {
    return TutorialMissionProgressStep::ShouldSkip() ||
           _playerLevelManager->FractionalLevel() >= _autoCompleteAtLevel;
}

} // namespace game
