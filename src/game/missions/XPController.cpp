/*
 * Ties the player's XP and discoveries to the bar on screen and to the popups that announce them.
 * Points go to the player level manager, which counts them, and separately to the bar, which shows
 * them, so the two may differ for a moment. StartController subscribes to the level event and the
 * discovery messages, and StopController undoes it. Each handler queues a popup and returns
 * without waiting for it. The view can be absent, so it is checked wherever it is used.
 */
#include "game/missions/XPController.h"

#include "game/creatures/camera/CameraInputHandler.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/events/PlayerEventHud.h"
#include "game/hud/FlyingWidgets.h"
#include "game/missions/LevelUpView.h"
#include "game/missions/MilestoneView.h"
#include "game/missions/XPLevelBar.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

const RegisterComponent<XPView> REGISTERED;

} // namespace

void XPView::Describe(Fields<XPView>& fields) {
    fields.Add("levelBar", &XPView::_xpLevelBar);
}

void XPView::Inject(Injector& inject) {
    inject.Optional(_cameraInputHandler);
}

void XPView::OnCreated() {
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Add(this, &XPView::OnPressAndHoldHandle);
}

// Takes back the handler added in OnCreated, so that the camera's input no longer reaches a view
// that is being closed. There is nothing to wait for, so it returns an empty task and is no
// coroutine.
Task<> XPView::CleanupSelf() {
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Remove(this, &XPView::OnPressAndHoldHandle);
    return {};
}

void XPView::OnPressAndHoldHandle(bool pressed) {
    _xpLevelBar->ShowLevelProgress(pressed);
}

// Switches the bar's node and not the view's own; GetVisibility reads the same node back.
void XPView::SetVisibility(const HudVisibility& visibility) {
    _xpLevelBar->GetNode().SetActive(visibility.ShowXpBar);
}

bool XPView::GetVisibility() const {
    return _xpLevelBar->GetNode().IsActive();
}

void XPController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    inject(_levelUpViewController, _playerLevelManager, _hudFlyingWidgetViewController, _milestoneController);
    inject.Optional(_playerEventHudController);
}

// Empty while there is no view, so callers must check it before they aim at the bar.
Ref<Node> XPController::XPBarTransform() const {
    const Ref<XPView> view = View();
    return view ? Ref<Node>(&view->LevelBar()->GetNode()) : Ref<Node>();
}

// Moves only the bar and leaves the player's points alone. Without a view it does nothing, and
// points already given to the manager still count.
void XPController::AddToBar(int xpReward) {
    if (const Ref<XPView> view = View())
        view->LevelBar()->AddXP(xpReward);
}

void XPController::AddXP(int xpReward) {
    _playerLevelManager->AddXp(xpReward);
    AddToBar(xpReward);
}

Task<> XPController::AddXPFromPositionAsync(int xpReward, Vec2 screenPosition) {
    // The level is reached, and its popup queued, before the points are seen to arrive.
    _playerLevelManager->AddXp(xpReward);
    // The bar waits for the flight: with a reward of 50, the manager has the 50 at once and the
    // bar gets them when the widget has landed.
    co_await _hudFlyingWidgetViewController->AnimateFlyingWidgetAsync(ItemInfo::XP(xpReward), screenPosition);
    AddToBar(xpReward);
}

void XPController::SetVisibility(const HudVisibility& visibility) {
    // A visibility set before the start has finished or after the stop is dropped, not kept for
    // later.
    if (!_started)
        return;
    if (const Ref<XPView> view = View())
        view->SetVisibility(visibility);
    // Passed on even when the XP view is absent.
    if (_playerEventHudController)
        _playerEventHudController->SetVisibility(visibility);
}

bool XPController::GetVisibility() const {
    const Ref<XPView> view = View();
    return view && view->GetVisibility();
}

Task<bool> XPController::StartController(CancellationToken) {
    _playerLevelManager->OnLevelReached.Add(this, &XPController::HandleOnXpBarLevelReached);
    if (const Ref<XPView> view = View())
        view->LevelBar()->ManualStart();
    MessagePost::Listen(MessageIDs::OnSpeciesDiscovered, this, &XPController::HandleSpeciesDiscovered);
    MessagePost::Listen(MessageIDs::OnSpeciesMilestoneReached, this, &XPController::HandleSpeciesMilestone);
    MessagePost::Listen(MessageIDs::OnSetMilestoneReached, this, &XPController::HandleSetMilestoneReached);
    MessagePost::Listen(MessageIDs::OnDecorDiscovered, this, &XPController::HandleDecorDiscovered);
    MessagePost::Listen(MessageIDs::OnItemDiscovered, this, &XPController::HandleItemDiscovered);
    MessagePost::Listen(MessageIDs::OnEventMilestoneReached, this,
                        &XPController::HandleEventMilestoneReached);
    // Set last, when the bar has been started and the handlers are in place, since it opens
    // SetVisibility to callers.
    _started = true;
    co_return true;
}

// Mirrors StartController line for line. A message added there needs its Unlisten here, or it
// would still reach the controller after the stop.
Task<> XPController::StopController() {
    _playerLevelManager->OnLevelReached.Remove(this, &XPController::HandleOnXpBarLevelReached);
    MessagePost::Unlisten(MessageIDs::OnSpeciesDiscovered, this, &XPController::HandleSpeciesDiscovered);
    MessagePost::Unlisten(MessageIDs::OnSpeciesMilestoneReached, this, &XPController::HandleSpeciesMilestone);
    MessagePost::Unlisten(MessageIDs::OnSetMilestoneReached, this, &XPController::HandleSetMilestoneReached);
    MessagePost::Unlisten(MessageIDs::OnDecorDiscovered, this, &XPController::HandleDecorDiscovered);
    MessagePost::Unlisten(MessageIDs::OnItemDiscovered, this, &XPController::HandleItemDiscovered);
    MessagePost::Unlisten(MessageIDs::OnEventMilestoneReached, this,
                          &XPController::HandleEventMilestoneReached);
    _started = false;
    co_return;
}

// An event handler cannot wait for the popup, so the task is let go, with the master token as the
// means to cancel it. The handlers below do the same.
void XPController::HandleOnXpBarLevelReached(int level) {
    _levelUpViewController->QueueLevelUpAsync(level, MasterCancellationToken()).Forget();
}

void XPController::HandleSpeciesDiscovered(const std::string& id) {
    _milestoneController->QueueSpeciesDiscoveredAsync(id, MasterCancellationToken()).Forget();
}

void XPController::HandleSpeciesMilestone(const std::string& id) {
    _milestoneController->QueueSpeciesMilestoneAsync(id, MasterCancellationToken()).Forget();
}

void XPController::HandleSetMilestoneReached(const std::string& id) {
    _milestoneController->QueueSetMilestoneAsync(id, MasterCancellationToken()).Forget();
}

void XPController::HandleDecorDiscovered(const std::string& id) {
    _milestoneController->QueueDecorDiscoveredAsync(id, MasterCancellationToken()).Forget();
}

void XPController::HandleItemDiscovered(const std::string& id) {
    // The ItemInfo is made only to learn the type from the id. Summoning stones get a popup of
    // their own, and every other type is announced as a crafting item.
    if (ItemInfo(id, 0).ItemType() == ItemType::SummoningStone)
        _milestoneController->QueueSetStoneDiscoveredAsync(id, MasterCancellationToken()).Forget();
    else
        _milestoneController->QueueCraftingItemDiscoveredAsync(id, MasterCancellationToken()).Forget();
}

// This message carries a number where the others carry an id, so it is turned into text: level 3
// is queued as "3".
void XPController::HandleEventMilestoneReached(int level) {
    _milestoneController->QueueEventMilestoneAsync(std::to_string(level), MasterCancellationToken()).Forget();
}

} // namespace game
