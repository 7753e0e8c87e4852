/*
 * Runs the steps of a player event's tutorial that deal with its chest, its gifts and the crab's
 * board, on a base they share. Control enters through the base's ActiveNode, which asks
 * IsPrerequisitesMet and then either launches StartUpAsync or calls OnPrerequisitesUnmet.
 * StartUpAsync attaches handlers, speaks and moves the camera, and the step ends later, when a
 * handler calls CompleteTutorial. In the chest and board steps IsPrerequisitesMet also stores the
 * entity that StartUpAsync and Cleanup work on, so it has to run first. A step that waits drops
 * its waiting listener before it starts, and Cleanup removes the handlers however far the step
 * got.
 */
#include "game/tutorial/steps/EventSteps.h"

#include "engine/ui/Button.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/MainHud.h"
#include "game/hud/PopupLimiter.h"
#include "game/progression/InventoryManager.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"
#include "game/world/unlockers/EventUnlockerEntity.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

// The shared base is left out because its pure virtual methods keep it from being created on its
// own.
const RegisterComponent<PlayerEventTutorialActivation, PlayerEventTutorialCollectTicket,
                        PlayerEventTutorialTapSetUnlocker, PlayerEventTutorialUseTicket>
    REGISTERED;

// Compared with the ticket ID in the dig message, so that digs with other tickets don't end the
// board step.
constexpr char EVENT_TICKET[] = "ET";

void LogStarted(const std::string& id) {
    Log::Info("Tutorial {} has started", id);
}

} // namespace

// The base of the event's steps.

void PlayerEventTutorialNode::Describe(Fields<PlayerEventTutorialNode>& fields) {
    fields.Include<TutorialNode>();
}

void PlayerEventTutorialNode::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject.Named("EventContinueButton", _continueButton);
}

// Returns once the step is launched, not once it is finished: StartUpAsync runs on by itself, and
// the end is reported through CompleteTutorial.
Task<> PlayerEventTutorialNode::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    // The step may have been cancelled while the base was activating. Going on would ask the list
    // to start a step that has already ended.
    _cancellationToken().ThrowIfCancelled();
    if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        OnPrerequisitesUnmet();
}

// Null in two cases: no strategy has been handed over through InitProcess, or the strategy has no
// helper to give.
std::shared_ptr<PlayerEventDataHelper> PlayerEventTutorialNode::EventDataHelper() const {
    return _eventStrategy ? _eventStrategy->DataHelper() : nullptr;
}

// The pool holds entities of several kinds, so each is cast and the first that proves to be a
// chest wins. Callers must expect an empty reference.
Ref<EventUnlockerEntity> PlayerEventTutorialNode::FindUnlocker(const EventEntityPool& pool) const {
    for (const Ref<SceneEntity>& entity : pool.Entities())
        if (const Ref<EventUnlockerEntity> unlocker = entity.As<EventUnlockerEntity>())
            return unlocker;
    return {};
}

// The start: the chest, and the intro's choice.

void PlayerEventTutorialActivation::Describe(Fields<PlayerEventTutorialActivation>& fields) {
    fields.Include<PlayerEventTutorialNode>();
    fields.Optional("delayToActiveContinueButton",
                    &PlayerEventTutorialActivation::_delayToActiveContinuebutton);
}

void PlayerEventTutorialActivation::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_eventIntroController, _eventEntityPool, _popupLimiter);
}

bool PlayerEventTutorialActivation::IsPrerequisitesMet() {
    _unlockerEntity = FindUnlocker(*_eventEntityPool);
    // The start request comes second on purpose: without a chest the && stops early and the list
    // is not asked at all.
    return _unlockerEntity && _startRequestFunc(_tutorialID);
}

Task<> PlayerEventTutorialActivation::StartUpAsync() {
    // The wait takes no token of the step's, but still ends with the step.
    const Ref<PopupLimiter> popups = _popupLimiter;
    co_await WaitWhile(
        [popups] {
            return popups->IsTypeBlocked(static_cast<int32_t>(PopupLimiter::PopupType::FullScreen) |
                                         static_cast<int32_t>(PopupLimiter::PopupType::TutorialPanel));
        },
        DestroyToken());
    Log::Info("Tutorial {} is starting the event", _tutorialID);
    const CancellationToken token = _cancellationToken();
    const Vec2 chest = _unlockerEntity->ChestTrans()->Position();
    // The camera aims 5 units lower in y than the chest, so a chest at (10, 20) gives a target of
    // (10, 15).
    co_await PanAndZoomCamera({chest.x, chest.y - 5}, token);
    co_await Delay(0.2f, token);
    // ShowUp takes no token, so it can finish after the step was cancelled. The check after it
    // stops the dialog from opening then.
    co_await _unlockerEntity->ShowUp();
    token.ThrowIfCancelled();
    co_await Delay(0.2f, token);
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    // The player gets the button only after this pause, which is 1 second unless the step's data
    // sets another.
    co_await Delay(_delayToActiveContinuebutton, token);
    if (!_continueButton)
        co_return;
    _continueButton->GetNode().SetActive(true);
    _continueButton->OnClick.Add(this, &PlayerEventTutorialActivation::OnContinueButtonClicked);
}

// Hides the button and removes the handler before opening the intro, so a second click can't open
// the intro twice.
void PlayerEventTutorialActivation::OnContinueButtonClicked() {
    _continueButton->GetNode().SetActive(false);
    _continueButton->OnClick.RemoveAll(Ref<Object>(this));
    if (const Ref<TutorialDialogPanel> panel = DialogPanel())
        panel->HideDialog(true);
    ShowIntroAsync().Forget();
}

Task<> PlayerEventTutorialActivation::ShowIntroAsync() {
    // The intro may outlive the step (a skip unloads the step's scene), so its actions ask first.
    const Ref<PlayerEventTutorialActivation> self(this);
    // The intro ends cancelled when it is closed before it has filled itself.
    co_await RanToEnd(_eventIntroController->ShowIntroAsync(
        _eventStrategy,
        [self] {
            if (self)
                self->OnShowTutorialHandle();
        },
        [self] {
            if (self)
                self->OnSkipTutorialHandle();
        },
        DestroyToken()));
    // Stops here when the step ended while the intro was opening, since a cancelled step must not
    // be completed by the fallback below.
    _cancellationToken().ThrowIfCancelled();
    // Closed with the back button, the intro answers neither way; the player has seen it, and the tutorial
    // goes on as if they had chosen to follow it, rather than hold the chest shut until a restart.
    const Ref<EventIntroController> intro = _eventIntroController;
    // The step's own token ends this wait as well, so an intro that stays open doesn't keep a
    // finished step's coroutine running.
    co_await WaitWhile([intro] { return intro->IsLoaded(); }, _cancellationToken());
    if (!_introAnswered) {
        Log::Info("Tutorial {} intro closed without a choice", _tutorialID);
        OnShowTutorialHandle();
    }
}

void PlayerEventTutorialActivation::OnShowTutorialHandle() {
    // The exchange returns the old value: the first answer reads false and goes on, while a later
    // one reads true and returns. Follow, skip and the close without a choice share this flag, so
    // one of them takes effect.
    if (std::exchange(_introAnswered, true))
        return;
    CompleteTutorial();
}

void PlayerEventTutorialActivation::OnSkipTutorialHandle() {
    if (std::exchange(_introAnswered, true))
        return;
    // In the other course the chest's tap is enabled by PlayerEventTutorialTapSetUnlocker.
    // Skipping may mean that step doesn't run, so the chest is opened to taps here, before the
    // tutorials are terminated.
    if (_unlockerEntity)
        _unlockerEntity->EnableTap();
    if (_eventStrategy)
        _eventStrategy->TerminateTutorials(true);
}

void PlayerEventTutorialActivation::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    // Needed when the step ends between showing the button and the click. After a click the
    // handler is already gone and this removes nothing.
    if (_continueButton)
        _continueButton->OnClick.RemoveAll(Ref<Object>(this));
}

// The event's tickets, in gifts.

void PlayerEventTutorialCollectTicket::Describe(Fields<PlayerEventTutorialCollectTicket>& fields) {
    fields.Include<PlayerEventTutorialNode>();
    GiftGuidance::Describe(fields, &PlayerEventTutorialCollectTicket::_gifts);
}

void PlayerEventTutorialCollectTicket::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_giftEntityPool);
    // The HUD controller is optional, so the reference handed to SetAquapediaButtonInteractable
    // may be empty.
    inject.Optional(_mainHudController);
}

bool PlayerEventTutorialCollectTicket::IsPrerequisitesMet() {
    Log::Info("Tutorial {} check is prerequisites met, EntityNum {}", _tutorialID,
              _giftEntityPool->GetEntityNum());
    // Gifts in the pool are not enough: one of them must be on the step's list before the start is
    // requested.
    return _gifts.AnyListed(*_giftEntityPool) && _startRequestFunc(_tutorialID);
}

// Waits for a gift instead of taking the base's default, which would skip the step.
void PlayerEventTutorialCollectTicket::OnPrerequisitesUnmet() {
    MessagePost::Listen(MessageIDs::OnNewGiftSpawned, this,
                        &PlayerEventTutorialCollectTicket::OnGiftSpawnedHandle);
}

void PlayerEventTutorialCollectTicket::OnGiftSpawnedHandle(const std::string& giftGUID) {
    const Ref<GiftEntity> gift = _giftEntityPool->EntityDict().ValueOr(giftGUID);
    // Gifts that are unknown to the pool or not on the list are passed over, and the listener
    // stays for the next one.
    if (!gift || !_gifts.IsListed(*gift))
        return;
    // Removed before the start, or the next listed gift would start the step a second time.
    MessagePost::Unlisten(MessageIDs::OnNewGiftSpawned, this,
                          &PlayerEventTutorialCollectTicket::OnGiftSpawnedHandle);
    StartUpAsync().Forget();
}

Task<> PlayerEventTutorialCollectTicket::StartUpAsync() {
    LogStarted(_tutorialID);
    // With an empty pool there is nothing to collect, so no collected message could end the step.
    // It is completed at once.
    if (_giftEntityPool->GetEntityNum() == 0) {
        CompleteTutorial();
        co_return;
    }
    // Stays off for the rest of the step; Cleanup turns it back on, whichever way the step ends.
    SetAquapediaButtonInteractable(_mainHudController, false);
    _gifts.PointAtListed(*_giftEntityPool, _targetController);
    // Attached before the dialog is awaited, so a gift opened while the dialog is still speaking
    // counts too.
    MessagePost::Listen(MessageIDs::OnGiftCollected, this,
                        &PlayerEventTutorialCollectTicket::OnGiftCollectedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    // The camera moves only when there is a camera controller and the guidance gives back a
    // position. Otherwise the view stays where the player left it.
    if (_cameraController)
        if (const std::optional<Vec2> gift = _gifts.PointFirstAtOneInView(
                *_giftEntityPool, [this](Rect area) { return IsInClearView(area); }, _targetController))
            co_await PanAndZoomCamera(*gift, token, 0.3f);
}

void PlayerEventTutorialCollectTicket::OnGiftCollectedHandle(const std::string& entityGUID) {
    if (_gifts.RemoveClaimed(*_giftEntityPool, entityGUID, _targetController))
        CompleteTutorial();
}

// The step may end while it waits for a gift or after it has started, so both listeners are
// removed without asking which was attached.
void PlayerEventTutorialCollectTicket::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    SetAquapediaButtonInteractable(_mainHudController, true);
    MessagePost::Unlisten(MessageIDs::OnGiftCollected, this,
                          &PlayerEventTutorialCollectTicket::OnGiftCollectedHandle);
    MessagePost::Unlisten(MessageIDs::OnNewGiftSpawned, this,
                          &PlayerEventTutorialCollectTicket::OnGiftSpawnedHandle);
}

// The event's chest.

void PlayerEventTutorialTapSetUnlocker::Describe(Fields<PlayerEventTutorialTapSetUnlocker>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialTapSetUnlocker::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_eventEntityPool);
}

bool PlayerEventTutorialTapSetUnlocker::IsPrerequisitesMet() {
    _unlockerEntity = FindUnlocker(*_eventEntityPool);
    return _unlockerEntity && _startRequestFunc(_tutorialID);
}

Task<> PlayerEventTutorialTapSetUnlocker::StartUpAsync() {
    // Completes with the same argument as the base's default for unmet prerequisites.
    if (!_unlockerEntity) {
        CompleteTutorial(true);
        co_return;
    }
    LogStarted(_tutorialID);
    // Attached before EnableTap below, so an opening can't slip past the step.
    _unlockerEntity->OnOpenAction.Add(this, &PlayerEventTutorialTapSetUnlocker::OnSetUnlockerOpen);
    GuidanceTargetInScene::Create(_unlockerEntity->ChestTrans(), _unlockerEntity->GUID());
    const CancellationToken token = _cancellationToken();
    co_await _unlockerEntity->ShowUp();
    token.ThrowIfCancelled();
    // Follows ShowUp so that the chest can't be tapped while it is still appearing, and precedes
    // the dialog so that the player needn't hear it out.
    _unlockerEntity->EnableTap();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_unlockerEntity->GetNode().Position(), token);
}

void PlayerEventTutorialTapSetUnlocker::OnSetUnlockerOpen() {
    CompleteTutorial();
}

void PlayerEventTutorialTapSetUnlocker::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    // The chest outlives the step when the tutorial ends another way.
    if (_unlockerEntity)
        _unlockerEntity->OnOpenAction.RemoveAll(Ref<Object>(this));
}

// The event's board of the crab.

void PlayerEventTutorialUseTicket::Describe(Fields<PlayerEventTutorialUseTicket>& fields) {
    fields.Include<PlayerEventTutorialNode>();
}

void PlayerEventTutorialUseTicket::Inject(Injector& inject) {
    PlayerEventTutorialNode::Inject(inject);
    inject(_gachaEntityPool, _inventoryManager);
}

bool PlayerEventTutorialUseTicket::IsPrerequisitesMet() {
    // The entity is kept even when the start is refused; a later check looks it up anew.
    _gachaEntity = FirstActiveEntity(*_gachaEntityPool);
    Log::Info("Tutorial {} Gacha Entity Pool entity num: {}", _tutorialID, _gachaEntityPool->GetEntityNum());
    return _gachaEntity && _startRequestFunc(_tutorialID);
}

// An unlocked room may bring the board with it, so the step waits for one rather than being
// skipped.
void PlayerEventTutorialUseTicket::OnPrerequisitesUnmet() {
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this,
                        &PlayerEventTutorialUseTicket::OnRoomUnlockedHandle);
}

// The room's ID goes to the log alone: each unlock repeats the whole check, and the listener stays
// until one check passes.
void PlayerEventTutorialUseTicket::OnRoomUnlockedHandle(int roomID) {
    Log::Info("Tutorial {} OnRoomUnlockedHandle roomID {}", _tutorialID, roomID);
    if (!IsPrerequisitesMet())
        return;
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this,
                          &PlayerEventTutorialUseTicket::OnRoomUnlockedHandle);
    StartUpAsync().Forget();
}

Task<> PlayerEventTutorialUseTicket::StartUpAsync() {
    if (!_gachaEntity) {
        CompleteTutorial();
        co_return;
    }
    // Given again after a restart only when the first one was spent.
    if (_inventoryManager->GetItemCount(ItemInfo::EventTicket(1)) < 1)
        _inventoryManager->TryModifyAmount(ItemInfo::EventTicket(1));
    LogStarted(_tutorialID);
    // The name given here must match the last tap target below, which finds the board by it.
    GuidanceTargetInScene::Create(&_gachaEntity->GetNode(), "GachaEntity");
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {Tap("GachaViewEventTabButton"), Tap("GachaViewDigButton"), Tap("GachaEntity")});
    // A dig made during the dialog must count, so the listener comes first.
    MessagePost::Listen(MessageIDs::OnGachaDigged, this, &PlayerEventTutorialUseTicket::OnGachaDiggedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_gachaEntity->GetNode().Position(), token);
}

void PlayerEventTutorialUseTicket::OnGachaDiggedHandle(const std::string& ticketID) {
    if (ticketID == EVENT_TICKET)
        CompleteTutorial();
}

// Either listener may be attached, depending on whether the step was still waiting for a room or
// already waiting for a dig.
void PlayerEventTutorialUseTicket::Cleanup() {
    PlayerEventTutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this,
                          &PlayerEventTutorialUseTicket::OnRoomUnlockedHandle);
    MessagePost::Unlisten(MessageIDs::OnGachaDigged, this,
                          &PlayerEventTutorialUseTicket::OnGachaDiggedHandle);
}

} // namespace game
