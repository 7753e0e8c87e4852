/*
 * Runs one decoration slot: whether it is open, what stands in it and what a touch on it does.
 * Openness is worked out on demand from the saved unlock mark, the player's level, the price and
 * the room, and UpdateDecorSlotState turns it into the one state that picks the sprites.
 * InitDecorSlotDataAsync prepares the slot and may build a decoration through AssignDecorToSlot;
 * later the child is adopted, released or rebuilt, and a null child means an empty slot. Taps
 * branch on the same conditions, while drags hand the child's record to the cursor manager.
 */
#include "game/world/decor/DecorSlotEntity.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/assets/AddressablePrefabFactory.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/hud/FloatingText.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/world/decor/DecorCursor.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {

// The members behind the optional numbers start with usable values: an edge offset of 0.2, a pan
// of 0.5, level 0 and an empty cost, which counts as free.
void DecorSlotEntity::Describe(Fields<DecorSlotEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("attachPoint", &DecorSlotEntity::_decorAttachPoint);
    fields.Add("attentionCursor", &DecorSlotEntity::_attentionCursor);
    fields.Optional("guidanceRenderer", &DecorSlotEntity::_guidanceTargetRenderer);
    fields.Add("collider", &DecorSlotEntity::_interactionCollider);
    fields.Optional("softGuidanceHooker", &DecorSlotEntity::_softGuidanceHooker);
    fields.Optional("edgeOffset", &DecorSlotEntity::_edgeOffset);
    fields.Optional("offset", &DecorSlotEntity::_offset);
    fields.Optional("panDuration", &DecorSlotEntity::_panDuration);
    fields.Add("slotInactive", &DecorSlotEntity::_slotInactive);
    fields.Add("slotActive", &DecorSlotEntity::_slotActive);
    fields.Add("lockInactive", &DecorSlotEntity::_lockInactive);
    fields.Add("lockActive", &DecorSlotEntity::_lockActive);
    fields.Add("glow", &DecorSlotEntity::_glow);
    fields.Add("room", &DecorSlotEntity::_linkedRoomID);
    fields.Optional("unlockLevel", &DecorSlotEntity::_unlockLevel);
    fields.Optional("unlockCost", &DecorSlotEntity::_unlockCost);
}

void DecorSlotEntity::Inject(Injector& inject) {
    inject(_decorManager, _decorMenuController, _audioController, _decorCursorManager, _gameData,
           _decorDisplayFactory, _playerLevelManager, _inventoryManager, _decorCollection);
    inject(_localisation);
    // These four may be null, so each use tests them first; without a room manager, rooms put no
    // limit on the slot.
    inject.Optional(_cameraController);
    inject.Optional(_roomManager);
    inject.Optional(_floatingText);
    inject.Optional(_hudDecorViewController);
}

void DecorSlotEntity::SetRoomID(int) {
    throw std::logic_error("Cannot overwrite the room ID for a decor slot.");
}

bool DecorSlotEntity::IsPlayerLevelMatched() const {
    return _playerLevelManager->PlayerLevel() >= _unlockLevel;
}

// A saved mark opens the slot whatever the level. A free slot needs no mark: with unlock level 5
// it is closed at level 4 and open at 5. A priced slot stays closed at level 5 until it is marked.
bool DecorSlotEntity::IsUnlocked() const {
    return _decorManager->IsDecorSlotDataMarkedUnlocked(GUID()) || (IsPlayerLevelMatched() && IsFree());
}

// The free case is answered first, so no ItemInfo is made from an empty cost.
bool DecorSlotEntity::CanAfford() const {
    if (IsFree())
        return true;
    return _inventoryManager->HasEnough(UnlockCost());
}

bool DecorSlotEntity::IsEntityAllowedToBeActive() const {
    return !_roomManager || _roomManager->IsRoomUnlocked(_linkedRoomID);
}

SortingLayer DecorSlotEntity::SortingLayerName() const {
    return _slotInactive ? _slotInactive->Layer() : SortingLayer::Default;
}

// An empty slot answers the largest 32-bit integer, so it can't pass for a yield that is ready,
// which counts as zero or less.
int DecorSlotEntity::RemainingCoolDownTime() const {
    return _decorDisplayChild ? _decorDisplayChild->YieldCountdown() : std::numeric_limits<int32_t>::max();
}

// This is the plain table value; the wait that DecorDisplay actually applies also takes the
// decor-time buff into account.
int DecorSlotEntity::BaseCoolDownTime() const {
    return _decorDisplayChild->StaticDecorData()->cooldown;
}

Ref<Node> DecorSlotEntity::GlowTargetTransform() const {
    return _decorDisplayChild ? _decorDisplayChild->AnchorPosition() : Ref<Node>(&GetNode());
}

Ref<Node> DecorSlotEntity::GetTargetTransform() const {
    return _decorDisplayChild->StatusPanelPosition();
}

std::optional<Rect> DecorSlotEntity::PressedApartArea() const {
    return _decorDisplayChild ? _decorDisplayChild->ReadyYieldArea() : std::nullopt;
}

Ref<Renderer> DecorSlotEntity::EntityRenderer() const {
    return _guidanceTargetRenderer ? _guidanceTargetRenderer : SceneEntity::EntityRenderer();
}

Ref<Node> DecorSlotEntity::SoftGuidanceHooker() const {
    return _softGuidanceHooker ? _softGuidanceHooker : SceneEntity::SoftGuidanceHooker();
}

// Only an ordinary ready yield is collected here; an ability decoration is left for the player to
// use. The camera pans in either case, but nothing happens at all while the decor HUD is open.
void DecorSlotEntity::SelectEntity() {
    if (_hudDecorViewController && _hudDecorViewController->IsVisible())
        return;
    if (_decorDisplayChild && _decorDisplayChild->HasYieldToCollect() &&
        !_decorDisplayChild->IsAbilityDecor()) {
        _decorDisplayChild->CollectYield();
        if (_hudDecorViewController)
            _hudDecorViewController->ShowDecorSlotQuickTip(this, true, 6);
    }
    if (_cameraController)
        _cameraController->AutoPanSequence(GetNode().Position() + _offset, _panDuration, Ease::Linear,
                                           CameraController::KEEP_ZOOM, GetNode().Position());
}

// Listening and the first state come before the record is looked at, so an empty slot also gets
// its sprites and its unlock messages.
Task<> DecorSlotEntity::InitDecorSlotDataAsync(Record decorData, CancellationToken token) {
    ListenForUnlock();
    UpdateDecorSlotState();
    TryDisplayAttentionCursor(false);
    if (!decorData) {
        _decorDisplayChild = nullptr;
        co_return;
    }
    co_await AssignDecorToSlot(decorData, token);
}

// An open slot in an open room needs no messages. Otherwise the exchange sets the flag and returns
// its old value, so a second call finds true and doesn't register the handlers again.
void DecorSlotEntity::ListenForUnlock() {
    if ((IsUnlocked() && IsEntityAllowedToBeActive()) || std::exchange(_listeningForUnlock, true))
        return;
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &DecorSlotEntity::OnUnlockConditionChangedTo);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &DecorSlotEntity::OnUnlockConditionChangedTo);
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &DecorSlotEntity::OnUnlockConditionChanged);
}

Task<> DecorSlotEntity::AssignDecorToSlot(Record decorData, CancellationToken token) {
    if (!_decorManager->TryLoadDecorEntityIntoSlot(decorData))
        co_return;
    // Building stops when either the caller cancels or this slot is destroyed.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    const Ref<DecorDisplay> display = co_await _decorDisplayFactory->InstantiateAsync(
        DecorManager::GetDecorAddressablePath(decorData->speciesID), &GetNode(), false, linked.Token());
    if (!display)
        co_return;
    // The child is set before setup is awaited, so the slot already counts as holding a decoration
    // while SetupData runs.
    _decorDisplayChild = display;
    token.ThrowIfCancelled();
    co_await display->SetupData(decorData, token);
    token.ThrowIfCancelled();
    // The record names this slot only once setup has finished. Activation follows with false, so
    // the wait goes on from its saved timestamp and doesn't start afresh.
    decorData->slotGUID = GUID();
    display->ActivateInWorldMode(this, false);
    if (!_decorCollection->IsDecorDiscovered(decorData->speciesID))
        _decorCollection->MarkDecorDiscovered(decorData->speciesID);
}

void DecorSlotEntity::RefreshDecorInSlot() {
    if (!_decorDisplayChild)
        return;
    // Copy the shared pointer, not a reference: DecorData refers to a member of the display, which
    // the next line destroys.
    const Record record = _decorDisplayChild->DecorData();
    DestroyAndReleaseDecorDisplayChild();
    AssignDecorToSlot(record, DestroyToken()).Forget();
}

void DecorSlotEntity::AdoptDecorDisplayChild(const Ref<DecorDisplay>& display) {
    _decorDisplayChild = display;
    UpdateDecorSlotState();
}

void DecorSlotEntity::ReleaseDecorDisplayChild() {
    if (!_decorDisplayChild)
        return;
    _decorDisplayChild = nullptr;
    UpdateDecorSlotState();
}

void DecorSlotEntity::DestroyAndReleaseDecorDisplayChild() {
    if (!_decorDisplayChild)
        return;
    // The node is reached through the child, so it must be destroyed before the release clears
    // that reference.
    _decorDisplayChild->GetNode().Destroy();
    ReleaseDecorDisplayChild();
}

bool DecorSlotEntity::TryDisplayAttentionCursor(bool display) {
    if (!display) {
        if (_attentionCursor)
            _attentionCursor->GetNode().SetActive(false);
        return true;
    }
    // A refusal leaves the marker as it was; callers that want it gone must pass false.
    if (!IsUnlocked() || !IsEntityAllowedToBeActive() || HasDecorDisplayChild() ||
        _decorMenuController->GetCurrentDecorMenuContext() == DecorMenuContext::Upgrade)
        return false;
    if (_attentionCursor)
        _attentionCursor->GetNode().SetActive(true);
    return true;
}

bool DecorSlotEntity::CanAcceptDrop(Vec2 position) const {
    if (!IsUnlocked() || !IsEntityAllowedToBeActive() || !_interactionCollider)
        return false;
    // Inside the collider the closest point is the position itself, so the offset is zero. The
    // limit applies to the squared distance and so allows about 0.00001 units of rounding: a point
    // 0.001 away gives 0.000001 and is refused.
    const Vec2 closest = _interactionCollider->ClosestPoint(position);
    const Vec2 offset = closest - position;
    return glm::dot(offset, offset) < 1e-10f;
}

// The order of the tests matters. Occupied wins over everything, and a slot already bought still
// shows as Locked while its room is closed. The last two cases are reached only by a priced slot
// at its level in an open room, so only there does the price decide.
void DecorSlotEntity::UpdateDecorSlotState() {
    if (HasDecorDisplayChild())
        _state = DecorSlotState::Occupied;
    else if (IsUnlocked() && IsEntityAllowedToBeActive())
        _state = DecorSlotState::Empty;
    else if (!IsPlayerLevelMatched() || !IsEntityAllowedToBeActive())
        _state = DecorSlotState::Locked;
    else if (CanAfford())
        _state = DecorSlotState::CanAfford;
    else
        _state = DecorSlotState::CantAfford;

    // Which of slot, open slot, lock, open lock and glow each state shows.
    static constexpr std::array<std::array<bool, 5>, 5> LAYERS{{
        {true, false, false, false, false},
        {false, true, false, false, false},
        {true, false, true, false, false},
        {false, true, false, true, true},
        {false, true, true, false, true},
    }};
    // The enum value is the row number, so DecorSlotState and the rows must keep the same order.
    // CantAfford, for example, is 4 and shows the open slot, the closed lock and the glow.
    const auto& shown = LAYERS[static_cast<size_t>(_state)];
    const std::array<const Ref<SpriteRenderer>*, 5> layers{&_slotInactive, &_slotActive, &_lockInactive,
                                                           &_lockActive, &_glow};
    for (size_t layer = 0; layer < layers.size(); ++layer)
        if (*layers[layer])
            (*layers[layer])->GetNode().SetActive(shown[layer]);
}

bool DecorSlotEntity::IsNearToEdge() const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return false;
    // Viewport coordinates run from 0 to 1 across the screen. With an offset of 0.2, an x of 0.15
    // or 0.85 is near the edge, while 0.5 is not.
    const Vec2 viewport = camera->WorldToViewportPoint(GetNode().Position());
    return viewport.x < _edgeOffset || viewport.x > 1 - _edgeOffset || viewport.y > 1 - _edgeOffset ||
           viewport.y < _edgeOffset;
}

bool DecorSlotEntity::TryShowQuickTipForRemainingCooldown() {
    if (!_decorDisplayChild || _decorDisplayChild->HasYieldToCollect() || _showingDecorStatusPanel ||
        ShowingQuickTip())
        return false;
    // A passive ability answers the present Unix time here, far above 3, so it never brings up the
    // tip.
    const int countdown = _decorDisplayChild->YieldCountdown();
    if (countdown < 1 || countdown > 3)
        return false;
    if (_hudDecorViewController)
        _hudDecorViewController->ShowDecorSlotQuickTip(this, true, 6);
    return true;
}

void DecorSlotEntity::Update() {
    // The countdown is checked about once a second instead of each frame, which is often enough to
    // meet the three-second window at normal frame rates.
    _updateLimiter += Time::Delta();
    if (_updateLimiter > 1.0f) {
        _updateLimiter = 0;
        TryShowQuickTipForRemainingCooldown();
    }
}

bool DecorSlotEntity::IsBlockedByTutorial() const {
    return !_gameData->tutorialData.completeList.contains("feedFish1");
}

Vec3 DecorSlotEntity::PointerScreenPosition(const PointerEventPtr& event) const {
    return {event->position.x, event->position.y, 0};
}

// The menu must have finished loading before a decoration can be dragged out.
bool DecorSlotEntity::IsAcceptingDrags(const PointerEventPtr&) {
    return IsEntityAllowedToBeActive() && HasDecorDisplayChild() && _decorMenuController->IsLoaded();
}

void DecorSlotEntity::OnTouchDown(const PointerEventPtr& event) {
    if (!_decorDisplayChild)
        return;
    _decorCursorManager->ProcessDecorPickUp(_decorDisplayChild->DecorData(), PointerScreenPosition(event));
    _audioController->PlayAudioEvent("SFX/sfx_tap_card");
}

void DecorSlotEntity::OnTouchUp(const PointerEventPtr& event) {
    // HasCursorData guards the lines below, which read the held display without testing it.
    if (!IsUnlocked() || !IsEntityAllowedToBeActive() || !_decorCursorManager->HasCursorData())
        return;
    const Ref<DecorCursor> cursor = _decorCursorManager->DecorCursorInstance();
    _decorCursorManager->ProcessDecorDrop(cursor->HeldDecorDisplay()->DecorData(),
                                          PointerScreenPosition(event), event->releasedOverScreen);
}

void DecorSlotEntity::OpenStatusPanel() {
    if (!_hudDecorViewController)
        return;
    _showingDecorStatusPanel = true;
    // AddUnique keeps a single registration if the panel is opened again before it hides.
    // OnStatusPanelHidden removes it, and until then the flag holds back the quick tips.
    _hudDecorViewController->OnEntityHudHidden.AddUnique(this, &DecorSlotEntity::OnStatusPanelHidden);
    _hudDecorViewController->ShowHUD(Ref<IHudTarget>(this));
}

void DecorSlotEntity::OnStatusPanelHidden(const Ref<IHudTarget>&) {
    _showingDecorStatusPanel = false;
    if (_hudDecorViewController)
        _hudDecorViewController->OnEntityHudHidden.Remove(this, &DecorSlotEntity::OnStatusPanelHidden);
}

// The tests run from general to particular: tutorial and room first, then an open slot, then what
// a closed slot lacks. Level comes before price, so a player below the level sees the level
// message even with enough to pay.
void DecorSlotEntity::OnTap(const PointerEventPtr& event) {
    if (IsBlockedByTutorial() || !IsEntityAllowedToBeActive())
        return;
    if (IsUnlocked()) {
        // While a decoration is on the cursor, a tap must neither collect nor open a menu.
        if (_decorCursorManager->HasCursor())
            return;
        if (_decorDisplayChild) {
            // An ability decoration opens its panel even when ready, so a tap never spends the
            // ability.
            if (!_decorDisplayChild->HasYieldToCollect() || _decorDisplayChild->IsAbilityDecor()) {
                OpenStatusPanel();
            } else {
                _decorDisplayChild->CollectYield();
                if (_hudDecorViewController)
                    _hudDecorViewController->ShowDecorSlotQuickTip(this, true, 6);
            }
            return;
        }
        _decorMenuController
            ->ShowDecorMenuWithContextAsync(DestroyToken(), DecorMenuContext::Placement, this, true)
            .Forget();
        _audioController->PlayAudioEvent("SFX/sfx_tap_card");
        return;
    }
    if (!IsPlayerLevelMatched()) {
        if (_floatingText)
            _floatingText->ShowText(
                event->position,
                _localisation->GetString("DECOR_SLOT_LEVEL_LOCK_MESSAGE", {std::to_string(_unlockLevel)}));
        _audioController->PlayAudioEvent("SFX/sfx_paper_tip");
        return;
    }
    // Only a priced slot gets this far, since a free one at its level is already unlocked. The
    // panel opens whether or not the player can pay.
    if (_hudDecorViewController)
        _hudDecorViewController->ShowDecorUnlockPanel(this);
    _audioController->PlayAudioEvent("SFX/sfx_coral_slot_tap");
}

const RegisterComponent<DecorSlotEntity> REGISTERED;

} // namespace game
