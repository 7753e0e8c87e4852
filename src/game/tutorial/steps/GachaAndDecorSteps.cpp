#include "game/tutorial/steps/GachaAndDecorSteps.h"

#include "engine/math/Collider.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/items/ItemInfo.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialGacha, TutorialPlaceDecor, TutorialCollectDecorSC> REGISTERED;

constexpr float CARD_LOOK_SECONDS = 0.2f;
/// How often the step of the decorations looks whether the one pointed at is still in clear view.
constexpr float LOOK_AGAIN_SECONDS = 0.25f;
/// How long none of them is in clear view before the camera looks at the first.
constexpr float BRING_INTO_VIEW_SECONDS = 2;

} // namespace

// The crab.

void TutorialGacha::Describe(Fields<TutorialGacha>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialGacha::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_gachaEntityPool, _inventoryManager);
}

bool TutorialGacha::IsPrerequisitesMet() {
    _gachaEntity = FirstActiveEntity(*_gachaEntityPool);
    Log::Info("Tutorial {} Gacha Entity Pool entity num: {}", _tutorialID, _gachaEntityPool->GetEntityNum());
    return _gachaEntity && _startRequestFunc(_tutorialID);
}

Task<> TutorialGacha::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    if (IsPrerequisitesMet())
        StartUpAsync().Forget();
    else
        MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &TutorialGacha::OnRoomUnlockedHandle);
}

void TutorialGacha::OnRoomUnlockedHandle(int roomID) {
    Log::Info("Tutorial {} OnRoomUnlockedHandle roomID {}", _tutorialID, roomID);
    if (!IsPrerequisitesMet())
        return;
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &TutorialGacha::OnRoomUnlockedHandle);
    StartUpAsync().Forget();
}

Task<> TutorialGacha::StartUpAsync() {
    if (!_gachaEntity)
        co_return CompleteTutorial();
    if (_inventoryManager->GetItemCount(ItemInfo::Ticket(1)) < 1)
        _inventoryManager->TryModifyAmount(ItemInfo::Ticket(1));
    Log::Info("Tutorial {} has started", _tutorialID);
    GuidanceTargetInScene::Create(&_gachaEntity->GetNode(), "GachaEntity");
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {Tap("GachaViewNormalTabButton"), Tap("GachaViewDigButton"), Tap("GachaEntity")});
    MessagePost::Listen(MessageIDs::OnGachaDigged, this, &TutorialGacha::OnGachaDiggedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_gachaEntity->GetNode().Position(), token);
}

void TutorialGacha::OnGachaDiggedHandle(const std::string&) {
    CompleteTutorial();
    // The next step waits for the pond to be seen again: the way back to it is shown until that step
    // points elsewhere, and the board's close button is there only while the board is open.
    if (_targetController)
        _targetController->SetGuidanceTargets({Tap("GachaViewCloseButton")});
}

void TutorialGacha::Cleanup() {
    TutorialNode::Cleanup();
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &TutorialGacha::OnRoomUnlockedHandle);
    MessagePost::Unlisten(MessageIDs::OnGachaDigged, this, &TutorialGacha::OnGachaDiggedHandle);
}

// Placing a decoration.

void TutorialPlaceDecor::Describe(Fields<TutorialPlaceDecor>& fields) {
    fields.Include<TutorialNode>();
    fields.Add("slotGUID", &TutorialPlaceDecor::_toUnlockDecorSlotGUID);
}

void TutorialPlaceDecor::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_decorSlotEntityPool, _decorManager);
    inject.Optional(_decorMenuController);
}

bool TutorialPlaceDecor::IsPrerequisitesMet() {
    const auto stored = _decorManager->GetDecorObjectsInInventoryByCategory(DecorYieldType::Currency);
    const size_t count = stored ? stored->size() : 0;
    Log::Info("Tutorial {} decorInInventory {}", _tutorialID, count);
    return count >= 1 && _decorSlotToTap && _decorSlotToTap->IsUnlocked() &&
           !_decorSlotToTap->HasDecorDisplayChild() && _startRequestFunc(_tutorialID);
}

Task<> TutorialPlaceDecor::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    _decorSlotToTap = _decorSlotEntityPool->EntityDict().ValueOr(_toUnlockDecorSlotGUID);
    if (_decorSlotToTap && _decorSlotToTap->HasDecorDisplayChild()) {
        Log::Info("Tutorial {} Early Finish", _tutorialID);
        co_return CompleteTutorial(true);
    }
    if (IsPrerequisitesMet()) {
        Log::Info("Tutorial {} Start Up", _tutorialID);
        StartUpAsync().Forget();
        co_return;
    }
    Log::Info("Tutorial {} Stand By", _tutorialID);
    // Nothing is to be done here yet: no pointer that an earlier step left may stay.
    if (_targetController)
        _targetController->SetGuidanceTargets();
    _waiting = true;
    MessagePost::Listen(MessageIDs::OnNewDecorInstanceAddedToInventory, this,
                        &TutorialPlaceDecor::OnNewDecorAddedHandle);
    // A slot opened later, or filled meanwhile, must also be seen, or the step can wait for ever.
    MessagePost::Listen(MessageIDs::OnDecorSlotUnlocked, this, &TutorialPlaceDecor::OnDecorSlotChangedHandle);
    MessagePost::Listen(MessageIDs::OnDecorPlaced, this, &TutorialPlaceDecor::OnDecorPlacedHandle);
}

void TutorialPlaceDecor::OnNewDecorAddedHandle(const std::string&) {
    Log::Info("Tutorial {} OnDecorGotHandle", _tutorialID);
    if (!_waiting || !IsPrerequisitesMet())
        return;
    StopWaiting();
    StartUpAsync().Forget();
}

void TutorialPlaceDecor::OnDecorSlotChangedHandle(const std::string&) {
    OnNewDecorAddedHandle({});
}

void TutorialPlaceDecor::StopWaiting() {
    _waiting = false;
    MessagePost::Unlisten(MessageIDs::OnNewDecorInstanceAddedToInventory, this,
                          &TutorialPlaceDecor::OnNewDecorAddedHandle);
    MessagePost::Unlisten(MessageIDs::OnDecorSlotUnlocked, this,
                          &TutorialPlaceDecor::OnDecorSlotChangedHandle);
}

Task<> TutorialPlaceDecor::StartUpAsync() {
    if (!_decorSlotToTap)
        co_return CompleteTutorial();
    Log::Info("Tutorial {} has started", _tutorialID);
    TargetOnRenderer(*_decorSlotToTap, "decorSlotToTap");
    if (_targetController)
        _targetController->SetGuidanceTargets(
            {{.targetID = "decorCardToPlace", .type = GuidanceType::DragTo, .toID = "decorSlotToTap"},
             Tap("decorSlotToTap")});
    MessagePost::Listen(MessageIDs::OnDecorPlaced, this, &TutorialPlaceDecor::OnDecorPlacedHandle);
    const CancellationToken token = _cancellationToken();
    PointAtCardAsync(token).Forget();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_decorSlotToTap->GetNode().Position(), token);
}

Task<> TutorialPlaceDecor::PointAtCardAsync(CancellationToken token) {
    if (!_decorMenuController)
        co_return;
    while (!token.IsCancelled()) {
        if (!_cardTarget && _decorMenuController->IsLoaded()) {
            const auto stored = _decorManager->GetDecorObjectsInInventoryByCategory(DecorYieldType::Currency);
            for (const Ref<DecorCardDisplay>& card : _decorMenuController->GetInstantiatedDecorCards())
                if (card && stored && std::ranges::find(*stored, card->DecorData()) != stored->end()) {
                    _cardTarget = GuidanceTargetInUI::Create(&card->GetNode(), "decorCardToPlace");
                    break;
                }
        }
        co_await Delay(CARD_LOOK_SECONDS, token);
    }
}

void TutorialPlaceDecor::OnDecorPlacedHandle(const Ref<DecorSlotEntity>& slot) {
    if (!_waiting) {
        // The menu would keep the next step waiting for the pond to be seen, and nothing points at its close.
        if (_decorMenuController && _decorMenuController->IsLoaded())
            _decorMenuController->HandleCloseButton();
        return CompleteTutorial();
    }
    // Standing by: the step's own slot has been filled, so there is nothing left for it to show.
    if (slot == _decorSlotToTap) {
        Log::Info("Tutorial {} Early Finish", _tutorialID);
        CompleteTutorial(true);
    }
}

void TutorialPlaceDecor::Cleanup() {
    TutorialNode::Cleanup();
    if (_cardTarget)
        _cardTarget->GetNode().Destroy();
    StopWaiting();
    MessagePost::Unlisten(MessageIDs::OnDecorPlaced, this, &TutorialPlaceDecor::OnDecorPlacedHandle);
}

// Collecting from the decorations.

void TutorialCollectDecorSC::Describe(Fields<TutorialCollectDecorSC>& fields) {
    fields.Include<TutorialNode>();
}

void TutorialCollectDecorSC::Inject(Injector& inject) {
    TutorialNode::Inject(inject);
    inject(_decorSlotEntityPool);
}

bool TutorialCollectDecorSC::IsPrerequisitesMet() {
    _decorSlotEntities.clear();
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild())
            _decorSlotEntities.push_back(slot);
    Log::Info("Tutorial {} check is prerequisites met", _tutorialID);
    return _startRequestFunc(_tutorialID);
}

Task<> TutorialCollectDecorSC::ActiveNode(CancellationToken token) {
    co_await TutorialNode::ActiveNode(token);
    _cancellationToken().ThrowIfCancelled();
    // With no decoration placed there is nothing to collect.
    if (IsPrerequisitesMet() && !_decorSlotEntities.empty())
        StartUpAsync().Forget();
    else
        CompleteTutorial();
}

Task<> TutorialCollectDecorSC::StartUpAsync() {
    Log::Info("Tutorial {} has started", _tutorialID);
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntities) {
        const Ref<DecorDisplay> display = slot->DecorDisplayChild();
        if (display && !display->HasYieldToCollect())
            display->SetYieldTimestamp(0);
        _guidanceTargets[slot->GUID()] = TargetOnRenderer(*slot, slot->GUID());
    }
    // The first is pointed at first, for the camera goes there.
    PointAtSlots(false);
    MessagePost::Listen(MessageIDs::OnDecorYieldCollected, this,
                        &TutorialCollectDecorSC::OnDecorYieldCollectedHandle);
    const CancellationToken token = _cancellationToken();
    co_await ShowDialog(token);
    token.ThrowIfCancelled();
    co_await PanAndZoomCamera(_decorSlotEntities.front()->GetNode().Position(), token);
    _pointing = true;
}

std::vector<Ref<DecorSlotEntity>> TutorialCollectDecorSC::SlotsToCollect() const {
    std::vector<Ref<DecorSlotEntity>> slots;
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntities)
        if (slot && slot->DecorDisplayChild() && slot->DecorDisplayChild()->HasYieldToCollect())
            slots.push_back(slot);
    return slots;
}

bool TutorialCollectDecorSC::IsSlotInClearView(const DecorSlotEntity& slot) const {
    // Where it takes a press, which is where the decoration shows.
    const Ref<Collider> shape = slot.GetNode().GetInChildren<Collider>();
    return shape ? IsInClearView(shape->Bounds()) : IsInClearView(slot.GetNode().Position());
}

bool TutorialCollectDecorSC::PointAtSlots(bool inViewFirst) {
    // The slots keep their order, but for one that the player can see and press, which goes first while the
    // one before it is out of sight or under the interface: the hand then shows on it, rather than the arrow
    // at the edge on the way to another.
    std::vector<Ref<DecorSlotEntity>> slots = SlotsToCollect();
    const auto clear = std::ranges::find_if(
        slots, [this](const Ref<DecorSlotEntity>& slot) { return IsSlotInClearView(*slot); });
    const bool anyInView = clear != slots.end();
    if (anyInView && inViewFirst)
        std::rotate(slots.begin(), clear, clear + 1);
    std::vector<std::string> order;
    for (const Ref<DecorSlotEntity>& slot : slots)
        order.push_back(slot->GUID());
    if (order != _pointedOrder && _targetController) {
        std::vector<GuidanceItemConfig> guidance;
        for (const std::string& guid : order)
            guidance.push_back(Tap(guid));
        _targetController->SetGuidanceTargets(guidance);
    }
    _pointedOrder = std::move(order);
    return anyInView;
}

void TutorialCollectDecorSC::OnDecorYieldCollectedHandle(const Harvest& harvest) {
    if (harvest.first)
        if (const Ref<Component> target = _guidanceTargets.ValueOr(harvest.first->GUID()))
            target->GetNode().SetActive(false);
    if (SlotsToCollect().empty())
        CompleteTutorial();
    else
        // The others may lie out of sight, where they could be tapped only after a search.
        LookAtNextYieldAsync().Forget();
}

Task<> TutorialCollectDecorSC::LookAtNextYieldAsync() {
    // One in view is pointed at, and that is all while the camera rests; while it moves on its own, as in
    // the look at the one just collected, it may not stay in view, and is looked at too.
    const bool inView = PointAtSlots(true);
    const bool moving = _cameraController && _cameraController->IsMovingOnItsOwn();
    if (_pointedOrder.empty() || (inView && !moving))
        co_return;
    const Ref<DecorSlotEntity> next = _decorSlotEntityPool->EntityDict().ValueOr(_pointedOrder.front());
    if (!next)
        co_return;
    // While the camera brings it into view, the pointer waits, rather than point from the edge at what is
    // on its way.
    if (_targetController)
        _targetController->SetGuidanceTargets();
    _pointedOrder.clear();
    const CancellationToken token = _cancellationToken();
    co_await PanAndZoomCamera(next->GetNode().Position(), token, 0.3f);
    token.ThrowIfCancelled();
    PointAtSlots(true);
}

void TutorialCollectDecorSC::Update() {
    // The fish swim and the camera frames what it is about, which may take the slot pointed at out of sight
    // while another comes into it. Where none has been in clear view for a while, the camera being at rest,
    // the first is looked at.
    if (!_pointing || (_untilLookAgain -= Time::Delta()) > 0)
        return;
    _untilLookAgain = LOOK_AGAIN_SECONDS;
    if (!_cameraController || _cameraController->IsMovingOnItsOwn() || _pointedOrder.empty())
        return;
    _noneInViewFor = PointAtSlots(true) ? 0 : _noneInViewFor + LOOK_AGAIN_SECONDS;
    if (_noneInViewFor >= BRING_INTO_VIEW_SECONDS) {
        _noneInViewFor = 0;
        LookAtNextYieldAsync().Forget();
    }
}

void TutorialCollectDecorSC::Cleanup() {
    TutorialNode::Cleanup();
    _pointing = false;
    MessagePost::Unlisten(MessageIDs::OnDecorYieldCollected, this,
                          &TutorialCollectDecorSC::OnDecorYieldCollectedHandle);
}

} // namespace game
