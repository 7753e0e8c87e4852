#include "game/tutorial/steps/WorldSteps.h"

#include "engine/input/PointerRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/MainHud.h"
#include "game/missions/LevelUpView.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/unlockers/SetUnlockerEntity.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialTapChest, TutorialSetUnlock, TutorialOpenRoom, TutorialSlotUnlock> REGISTERED;

/// How often a step of gifts looks whether the gift that it points at has gone out of sight.
constexpr float LOOK_AGAIN_SECONDS = 0.25f;
/// How long no gift of the step is in clear view before the camera looks for the first.
constexpr float BRING_INTO_VIEW_SECONDS = 2;

/// Drag a key from the panel, onto the thing.
std::vector<GuidanceItemConfig> KeyGuidance(const std::string& guid) {
    return {{.targetID = "UnlockerEntityPanelKeyIcon", .type = GuidanceType::Drag}, Tap(guid)};
}

} // namespace

// Gifts.

void TutorialTapChest::Describe(Fields<TutorialTapChest>& fields) {
    fields.Include<TutorialNode>();
    GiftGuidance::Describe(fields, &TutorialTapChest::_gifts);
}

void TutorialTapChest::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_giftEntityPool);
    inject.Optional(_mainHudController);
    inject.Optional(_expansionManager);
}

bool TutorialTapChest::IsPrerequisitesMet() {
    Log::Info("Tutorial {} check is prerequisites met, EntityNum {}", _tutorialID,
              _giftEntityPool->GetEntityNum());
    return _gifts.AnyListed(*_giftEntityPool) && _startRequestFunc(_tutorialID);
}

Task<> TutorialTapChest::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        CompleteTutorial(true);
}

Task<> TutorialTapChest::StartUpAsync() {
    Log::Info("Tutorial {} has started", _tutorialID);
    if (!_gifts.AnyListed(*_giftEntityPool)) {
        CompleteTutorial();
        co_return;
    }
    SetAquapediaButtonInteractable(_mainHudController, false);
    _gifts.PointAtListed(*_giftEntityPool, {});
    _judgedWith.reset();
    PointAtOneInReach();
    _pointedOnScreen = Screen::Size();
    MessagePost::Listen(MessageIDs::OnGiftCollected, this, &TutorialTapChest::OnGiftCollectedHandle);
    const CancellationToken token = _cancellationToken();
    co_await LookAtFirstGift();
    token.ThrowIfCancelled();
    co_await ShowDialog(token);
}

Task<> TutorialTapChest::LookAtFirstGift() {
    if (!_cameraController)
        co_return;
    // What a gift brings may move the camera first, as a new egg is looked at: the gifts left are judged from
    // where that leaves the view.
    co_await WaitForCameraAtRest(_cancellationToken());
    const std::optional<Vec2> gift = PointAtOneInReach();
    if (!gift)
        co_return;
    const CancellationToken token = _cancellationToken();
    co_await PanAndZoomCamera(*gift, token, 0.3f);
    token.ThrowIfCancelled();
    PointAtOneInReach();
}

bool TutorialTapChest::CameraRests() const {
    return !_cameraController || (!_cameraController->IsMovingOnItsOwn() &&
                                  _cameraController->IsAtRest(CameraController::AT_REST_PIXELS));
}

GiftGuidance::Sight TutorialTapChest::SightOf(const GiftEntity& gift) const {
    using Sight = GiftGuidance::Sight;
    // A hand on a gift still on its way, gliding on to a free place or about to, pointed where it would not
    // be once the press came; one on a gift behind the weed of a room that has just opened pointed at the
    // weed.
    if (!GiftGuidance::HasSettled(gift) || (_expansionManager && _expansionManager->IsClearingWeed()))
        return Sight::Landing;
    const Rect area = GiftGuidance::RestingArea(gift);
    if (!_cameraController)
        return Sight::InReach;
    const Vec2 low = _cameraController->WorldToScreenPoint(area.min);
    const Vec2 high = _cameraController->WorldToScreenPoint(area.max);
    const Rect onScreen = Rect::FromCentre(low, Vec2{}).Including(high);
    if (!onScreen.Overlaps(Screen::Bounds()))
        return Sight::Beyond;
    // Best whole in view and clear of the HUD and the guide's panel; on the screen all the same where none
    // is.
    return IsInClearView(area) ? Sight::InReach : Sight::Reached;
}

std::optional<Vec2> TutorialTapChest::PointAtOneInReach() {
    // While the camera moves on its own the hand waits, rather than show on a gift that the view then
    // takes from under the finger that reaches for it. A hand that shows already stays with its gift: the
    // camera brings what it points at into the open, and a hand that went with each such move came back
    // only to send the camera off again. The arrow at the edge does not stay: the move may bring gifts
    // into view, and it would point past them at one beyond.
    if (!CameraRests()) {
        const std::optional<std::string> first = _gifts.FirstPointed();
        const Ref<GiftEntity> pointed = first ? _giftEntityPool->EntityDict().ValueOr(*first) : nullptr;
        if (!pointed || SightOf(*pointed) == GiftGuidance::Sight::Beyond)
            _gifts.PointAtNone(_targetController);
        return std::nullopt;
    }
    return _gifts.PointAtOneInReach(
        *_giftEntityPool, [this](const GiftEntity& gift) { return SightOf(gift); },
        [this](Rect area) { return IsInClearView(area); }, _targetController);
}

std::vector<bool> TutorialTapChest::JudgedWith() const {
    // Whether the camera rests, and which gifts stand where they will stay: where any of that changes, the
    // gifts are judged again at once.
    std::vector<bool> state{CameraRests(), _expansionManager && _expansionManager->IsClearingWeed()};
    for (const Ref<GiftEntity>& gift : _giftEntityPool->Entities())
        if (gift && _gifts.IsListed(*gift))
            state.push_back(GiftGuidance::HasSettled(*gift));
    return state;
}

void TutorialTapChest::OnGiftCollectedHandle(const std::string& guid) {
    if (_gifts.RemoveClaimed(*_giftEntityPool, guid, {}))
        CompleteTutorial();
    else {
        // A gift that lies under the panel or out of sight could not be tapped where it is pointed at. One
        // in reach now is pointed at at once, and the gifts are judged again once the camera is at rest.
        PointAtOneInReach();
        LookAtFirstGift().Forget();
    }
}

void TutorialTapChest::Update() {
    if (!_pointedOnScreen)
        return;
    if (*_pointedOnScreen != Screen::Size()) {
        _pointedOnScreen = Screen::Size();
        LookAtFirstGift().Forget();
        return;
    }
    // The fish swim and the camera frames what it is about, which may take the gift pointed at under the HUD
    // or out of sight while another lies in the open: that one is pointed at instead, at once. A gift that
    // the camera, moving on its own, left under the HUD or the panel glides to a free place, which on a
    // crowded screen may be out of sight: where none is in reach for a while, the first is looked for once
    // the camera is at rest. A gift that lands, or a camera that moves or comes to rest, is judged at once:
    // the hand shows on a gift as soon as a press reaches it, and goes as soon as the view moves.
    if (std::vector<bool> now = JudgedWith(); now != _judgedWith) {
        _judgedWith = std::move(now);
        _untilLookAgain = 0;
    }
    if ((_untilLookAgain -= Time::Delta()) > 0 || !_cameraController)
        return;
    _untilLookAgain = LOOK_AGAIN_SECONDS;
    const bool noneInReach = PointAtOneInReach().has_value();
    _noneInViewFor = noneInReach ? _noneInViewFor + LOOK_AGAIN_SECONDS : 0;
    if (_noneInViewFor >= BRING_INTO_VIEW_SECONDS && !_cameraController->IsMovingOnItsOwn()) {
        _noneInViewFor = 0;
        LookAtFirstGift().Forget();
    }
}

void TutorialTapChest::Cleanup() {
    TutorialNode::Cleanup();
    _pointedOnScreen.reset();
    SetAquapediaButtonInteractable(_mainHudController, true);
    MessagePost::Unlisten(MessageIDs::OnGiftCollected, this, &TutorialTapChest::OnGiftCollectedHandle);
}

// The chest of a set.

void TutorialSetUnlock::Describe(Fields<TutorialSetUnlock>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("setUnlockerGUID", &TutorialSetUnlock::_setUnlockerGUID);
}

void TutorialSetUnlock::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_setUnlockerEntityPool, _inventoryManager);
    inject.Optional(_levelUpViewController);
}

bool TutorialSetUnlock::IsPrerequisitesMet() {
    return _inventoryManager->HasEnough(ItemInfo::Key(1)) && _startRequestFunc(_tutorialID);
}

Task<> TutorialSetUnlock::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    if (!_setUnlockerEntityPool->EntityDict().contains(_setUnlockerGUID))
        CompleteTutorial(true);
    else if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        MessagePost::Listen(MessageIDs::OnInventoryModified, this,
                            &TutorialSetUnlock::OnInventoryModifiedHandle);
}

void TutorialSetUnlock::OnInventoryModifiedHandle(const ItemInfo& item) {
    if (item.ItemType() != ItemType::Key || !IsPrerequisitesMet())
        return;
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this,
                          &TutorialSetUnlock::OnInventoryModifiedHandle);
    StartUpAsync().Forget();
}

Task<> TutorialSetUnlock::StartUpAsync() {
    const Ref<SetUnlockerEntity> unlocker = _setUnlockerEntityPool->EntityDict().ValueOr(_setUnlockerGUID);
    if (!unlocker) {
        CompleteTutorial();
        co_return;
    }
    Log::Info("Tutorial {} has started", _tutorialID);
    if (_levelUpViewController)
        co_await WaitWhile([this] { return _levelUpViewController->IsLoaded(); }, _cancellationToken());
    TargetOnRenderer(*unlocker, unlocker->GUID());
    if (_targetController)
        _targetController->SetGuidanceTargets(KeyGuidance(unlocker->GUID()));
    MessagePost::Listen(MessageIDs::OnSetUnlockerOpened, this, &TutorialSetUnlock::OnSetUnlockerOpenedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(unlocker->GetNode().Position(), token);
}

void TutorialSetUnlock::OnSetUnlockerOpenedHandle(const std::string&) {
    CompleteTutorial();
}

void TutorialSetUnlock::Cleanup() {
    TutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnSetUnlockerOpened, this,
                          &TutorialSetUnlock::OnSetUnlockerOpenedHandle);
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this,
                          &TutorialSetUnlock::OnInventoryModifiedHandle);
}

// The gate of a room.

void TutorialOpenRoom::Describe(Fields<TutorialOpenRoom>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("roomToOpen", &TutorialOpenRoom::_roomToOpen);
}

void TutorialOpenRoom::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_inventoryManager, _tutorialCharacterController);
    inject.Optional(_expansionManager);
    inject.Optional(_roomManager);
    inject.Optional(_levelUpViewController);
}

bool TutorialOpenRoom::IsPrerequisitesMet() {
    return _inventoryManager->HasEnough(ItemInfo::Key(1)) && _startRequestFunc(_tutorialID);
}

Task<> TutorialOpenRoom::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    if (!_roomManager || _roomManager->IsRoomUnlocked(_roomToOpen))
        CompleteTutorial(true);
    else if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        MessagePost::Listen(MessageIDs::OnInventoryModified, this,
                            &TutorialOpenRoom::OnInventoryModifiedHandle);
}

void TutorialOpenRoom::OnInventoryModifiedHandle(const ItemInfo& item) {
    if (item.ItemType() != ItemType::Key || !IsPrerequisitesMet())
        return;
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this,
                          &TutorialOpenRoom::OnInventoryModifiedHandle);
    StartUpAsync().Forget();
}

Task<> TutorialOpenRoom::StartUpAsync() {
    const Ref<RoomUnlockerEntity> unlocker = _expansionManager
                                                 ? _expansionManager->LockerEntityDict().ValueOr(_roomToOpen)
                                                 : Ref<RoomUnlockerEntity>();
    if (!unlocker) {
        CompleteTutorial(true);
        co_return;
    }
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &TutorialOpenRoom::OnRoomUnlockedHandle);
    Log::Info("Tutorial {} has started", _tutorialID);
    if (_levelUpViewController)
        co_await WaitWhile([this] { return _levelUpViewController->IsLoaded(); }, _cancellationToken());
    _tutorialCharacterController->RunTutorialSequence(SceneMarkerTypes::Turtle, "TutorialFoodPotRight",
                                                      unlocker->GetNode().Position(), {});
    if (!unlocker) {
        CompleteTutorial(true);
        co_return;
    }
    // On the gate itself: its keyholes change as keys come and go, and would take the target along. A
    // gate that the map made has no GUID of its own.
    const std::string id =
        unlocker->GUID().empty() ? "RoomUnlocker" + std::to_string(_roomToOpen) : unlocker->GUID();
    GuidanceTargetInScene::Create(&unlocker->GetNode(), id);
    if (_targetController)
        _targetController->SetGuidanceTargets(KeyGuidance(id));
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(unlocker->GetNode().Position(), token);
}

void TutorialOpenRoom::OnRoomUnlockedHandle(int) {
    CompleteTutorial();
    _tutorialCharacterController->CleanWorkOrders();
}

void TutorialOpenRoom::Cleanup() {
    TutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &TutorialOpenRoom::OnRoomUnlockedHandle);
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this,
                          &TutorialOpenRoom::OnInventoryModifiedHandle);
}

// A decoration slot.

void TutorialSlotUnlock::Describe(Fields<TutorialSlotUnlock>& fields) {
    fields.Include<TutorialNode>();
    fields.Optional("slotGUID", &TutorialSlotUnlock::_toUnlockDecorSlotGUID);
    fields.Optional("thingsToGive", &TutorialSlotUnlock::_thingsToGive);
}

void TutorialSlotUnlock::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_decorSlotEntityPool, _inventoryManager);
}

bool TutorialSlotUnlock::IsPrerequisitesMet() {
    _decorSlotToUnlock = _decorSlotEntityPool->EntityDict().ValueOr(_toUnlockDecorSlotGUID);
    return _decorSlotToUnlock && _decorSlotToUnlock->IsEntityAllowedToBeActive() &&
           _decorSlotToUnlock->IsPlayerLevelMatched() && !_decorSlotToUnlock->IsUnlocked() &&
           _startRequestFunc(_tutorialID);
}

Task<> TutorialSlotUnlock::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    if (_cancellationToken().IsCancelled())
        co_return;
    if (IsPrerequisitesMet()) {
        Log::Info("Tutorial {} Start Up", _tutorialID);
        StartUpAsync().Forget();
    } else if (_decorSlotToUnlock && _decorSlotToUnlock->IsUnlocked()) {
        Log::Info("Tutorial {} Early Finish", _tutorialID);
        CompleteTutorial(true);
    } else {
        Log::Info("Tutorial {} Stand By", _tutorialID);
        MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &TutorialSlotUnlock::OnRoomUnlockedHandle);
        MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &TutorialSlotUnlock::OnPlayerLevelUpHandle);
    }
}

void TutorialSlotUnlock::StopWaiting() {
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &TutorialSlotUnlock::OnRoomUnlockedHandle);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &TutorialSlotUnlock::OnPlayerLevelUpHandle);
}

void TutorialSlotUnlock::OnRoomUnlockedHandle(int roomID) {
    Log::Info("Tutorial {} OnRoomUnlockedHandle roomID {}", _tutorialID, roomID);
    if (!IsPrerequisitesMet())
        return;
    StopWaiting();
    StartUpAsync().Forget();
}

void TutorialSlotUnlock::OnPlayerLevelUpHandle(int level) {
    Log::Info("Tutorial {} OnPlayerLevelUpHandle level {}", _tutorialID, level);
    if (!IsPrerequisitesMet())
        return;
    StopWaiting();
    StartUpAsync().Forget();
}

Task<> TutorialSlotUnlock::StartUpAsync() {
    if (!_decorSlotToUnlock) {
        CompleteTutorial();
        co_return;
    }
    _inventoryManager->TryModifyAmount(_thingsToGive);
    Log::Info("Tutorial {} has started", _tutorialID);
    GuidanceTargetInScene::Create(&_decorSlotToUnlock->GetNode(), "decorEntityUnlocker");
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("UnlockDecorSlotButton"), Tap("decorEntityUnlocker")});
    MessagePost::Listen(MessageIDs::OnDecorSlotUnlocked, this, &TutorialSlotUnlock::OnDecorUnlockedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_decorSlotToUnlock->GetNode().Position(), token);
}

void TutorialSlotUnlock::OnDecorUnlockedHandle(const std::string&) {
    CompleteTutorial();
}

void TutorialSlotUnlock::Cleanup() {
    TutorialNode::Cleanup();
    StopWaiting();
    MessagePost::Unlisten(MessageIDs::OnDecorSlotUnlocked, this, &TutorialSlotUnlock::OnDecorUnlockedHandle);
}

} // namespace game
