/*
 * Carries one decoration at a time on the registered cursor and settles the drag when it is
 * dropped. A pick-up either starts the making of a display for a stored record or takes the
 * display out of its slot; the drop ends any making, finds the slot under the pointer and hands
 * over to placement or upgrade, as the menu's context says. During the drag the record's slotGUID
 * keeps its old value, and the placement rules use it to tell where the decoration came from.
 * DecorManager changes the records, while this code looks after the cursor, hints and sounds. A
 * cursor must be registered before a pick-up.
 */
#include "game/progression/decor/DecorCursorManager.h"

#include "engine/render/Camera.h"
#include "extensions/scene/RectTransformExtensions.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorCursor.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {

void DecorCursorManager::Inject(Injector& inject) {
    inject(_decorManager, _decorMenuController, _decorSlotPool, _audioController);
    // May be missing, so each use is behind a null check.
    inject.Optional(_hudDecorViewController);
}

bool DecorCursorManager::HasCursorData() const {
    return _decorCursorInstance && _decorCursorInstance->HasDecorDisplay();
}

void DecorCursorManager::RegisterDecorationCursor(const Ref<DecorCursor>& cursor) {
    _decorCursorInstance = cursor;
}

// Compares identity, so a late call from an old cursor does not remove a newer one that has
// registered in the meantime.
void DecorCursorManager::DeregisterDecorationCursor(const Ref<DecorCursor>& cursor) {
    if (_decorCursorInstance.Identity() == cursor.Identity())
        _decorCursorInstance = nullptr;
}

void DecorCursorManager::ClearAnyDecorData() {
    if (_decorCursorInstance)
        _decorCursorInstance->ClearDecorDisplay();
}

void DecorCursorManager::ShowAvailableDecorSlotAttentionCursors() {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotPool->Entities())
        slot->TryDisplayAttentionCursor(true);
}

void DecorCursorManager::HideAvailableDecorSlotAttentionCursors() {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotPool->Entities())
        slot->TryDisplayAttentionCursor(false);
}

// False means that nothing was started: no record, no cursor, or a cursor that already holds a
// display. For a stored decoration true comes back without waiting for its display, so a drop can
// arrive while the cursor is still empty.
bool DecorCursorManager::ProcessDecorPickUp(const Record& decorData, Vec3 position) {
    if (!decorData || !_decorCursorInstance) {
        Log::Error(
            "DecorCursorManager is trying to ProcessDecorPickUp but either the cursor instance or decorData "
            "is null. How did this happen?");
        return false;
    }
    if (_decorCursorInstance->HasDecorDisplay())
        return false;
    // A record with a slotGUID stands in the world; one without it is in the inventory.
    if (decorData->slotGUID) {
        switch (_decorMenuController->GetCurrentDecorMenuContext()) {
        case DecorMenuContext::Placement: PickUpDecorFromWorld(decorData, position); break;
        case DecorMenuContext::Upgrade: break;
        default:
            throw std::out_of_range("DecorCursorManager cannot pick a decoration up outside decorate mode");
        }
    } else {
        PickUpDecorFromInventory(decorData, position);
    }
    _audioController->PlayAudioEvent("SFX/sfx_com_decor_pickup");
    return true;
}

void DecorCursorManager::PickUpDecorFromInventory(const Record& decorData, Vec3 position) {
    // The cursor counts as empty while a display is being made, so a second pick-up can get this
    // far. Cancelling the first one keeps two displays from arriving for one cursor.
    if (_createDecorDisplayCancellation)
        _createDecorDisplayCancellation->Cancel();
    _createDecorDisplayCancellation.emplace();
    _decorCursorInstance
        ->CreateDecorDisplayAsync(decorData, position, _createDecorDisplayCancellation->Token())
        .Forget();
    ShowAvailableDecorSlotAttentionCursors();
}

// Does nothing when the slot is not found or holds no display.
void DecorCursorManager::PickUpDecorFromWorld(const Record& decorData, Vec3 position) {
    const Ref<DecorSlotEntity> slot = _decorManager->FindDecorSlotEntityWithGUID(*decorData->slotGUID);
    if (!slot || !slot->HasDecorDisplayChild())
        return;
    if (_hudDecorViewController)
        _hudDecorViewController->HideDecorSlotQuickTip(slot, false);
    // The cursor takes the display before the slot lets go of it. Releasing, unlike destroying,
    // leaves the display in use. The record still names this slot, which TryKeepInWorldInSameSlot
    // and SwapSlotContents need later.
    _decorCursorInstance->AssignDecorDisplay(slot->DecorDisplayChild(), position);
    slot->ReleaseDecorDisplayChild();
}

void DecorCursorManager::CancelPendingCreation() {
    if (!_createDecorDisplayCancellation)
        return;
    _createDecorDisplayCancellation->Cancel();
    _createDecorDisplayCancellation.reset();
}

// The returned GUID says where the finger lifted, not that the slot took the decoration. In the
// upgrade context it is returned as well, although the slot plays no part there.
std::optional<std::string> DecorCursorManager::ProcessDecorDrop(const Record& decorData, Vec3 position,
                                                                bool overScreen) {
    if (!decorData || !_decorCursorInstance)
        return {};
    if (!_decorCursorInstance->HasDecorDisplay()) {
        // A release before the display was made ends the making, or it would arrive later and stick to
        // the pointer with no finger down.
        if (_createDecorDisplayCancellation) {
            CancelPendingCreation();
            HideAvailableDecorSlotAttentionCursors();
        }
        return {};
    }
    // A drop over a screen gives no slot, which the placement rules treat like a drop on open
    // water: the decoration goes back to the inventory.
    const std::optional<std::string> slotGUID =
        overScreen ? std::nullopt : GetSlotGUIDFromMousePosition(position);
    const Ref<DecorSlotEntity> slot = slotGUID ? _decorSlotPool->EntityDict().ValueOr(*slotGUID) : nullptr;
    CancelPendingCreation();
    switch (_decorMenuController->GetCurrentDecorMenuContext()) {
    case DecorMenuContext::Upgrade: ProcessDecorUpgrade(position); break;
    case DecorMenuContext::Placement:
        ProcessDecorPlacement(slot);
        // The tips are refreshed after the placement, because it may have changed what the slots
        // hold.
        if (_hudDecorViewController)
            _hudDecorViewController->RefreshAllDecorSlotQuickTips(true);
        break;
    default: throw std::out_of_range("DecorCursorManager cannot drop a decoration outside decorate mode");
    }
    return slotGUID;
}

// The first slot in the dictionary's order that accepts the point wins. Without a main camera
// there is no world point, and the answer is the same as for a drop beside all slots.
std::optional<std::string> DecorCursorManager::GetSlotGUIDFromMousePosition(Vec3 position) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return {};
    const Vec2 world = camera->ScreenToWorldPoint({position.x, position.y});
    for (const auto& [guid, slot] : _decorSlotPool->EntityDict())
        if (slot && slot->CanAcceptDrop(world))
            return guid;
    return {};
}

// The cursor must hold a display. The answer is good only until DecorManager changes the record:
// after AddToWorldFromInventory the slotGUID is set and this turns false.
bool DecorCursorManager::IsCarriedFromInventory() const {
    return !_decorCursorInstance->HeldDecorDisplay()->DecorData()->slotGUID;
}

bool DecorCursorManager::CanTake(const Ref<DecorSlotEntity>& slot) {
    return slot && slot->IsUnlocked() && slot->IsEntityAllowedToBeActive();
}

void DecorCursorManager::ProcessDecorPlacement(const Ref<DecorSlotEntity>& slot) {
    if (_decorMenuController->GetCurrentDecorMenuContext() != DecorMenuContext::Placement || !HasCursorData())
        return;
    // Comes before the rules, while the cursor still holds the display that they may destroy or
    // hand over.
    _decorCursorInstance->OnExitDrag();
    // The chain must stop at the first rule that acts, because a rule changes what the later ones
    // test. A stored decoration just placed in a slot carries that slot's GUID and would then pass
    // for one dropped back where it came from.
    TryReturnToInventoryFromInventory(slot) || TryReturnToInventoryFromWorld(slot) ||
        TryAddToWorldFromInventory(slot) || TryKeepInWorldInSameSlot(slot) ||
        TryKeepInWorldAndChangeSlot(slot);
}

// The record never left the inventory during the drag, so dropping the display is enough and
// DecorManager is not called. ProcessDecorUpgrade uses this too, with a null slot.
bool DecorCursorManager::TryReturnToInventoryFromInventory(const Ref<DecorSlotEntity>& slot) {
    if (slot || !IsCarriedFromInventory())
        return false;
    _decorCursorInstance->DestroyAndClearDecorDisplay();
    HideAvailableDecorSlotAttentionCursors();
    _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
    return true;
}

bool DecorCursorManager::TryReturnToInventoryFromWorld(const Ref<DecorSlotEntity>& slot) {
    if (slot || IsCarriedFromInventory())
        return false;
    // Has to precede the destruction, since DecorManager reads the record from the held display.
    _decorManager->ReturnToInventoryFromWorld(_decorCursorInstance->HeldDecorDisplay(), true);
    _decorCursorInstance->DestroyAndClearDecorDisplay();
    _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
    return true;
}

bool DecorCursorManager::TryAddToWorldFromInventory(const Ref<DecorSlotEntity>& slot) {
    if (!IsCarriedFromInventory() || !CanTake(slot))
        return false;
    if (_hudDecorViewController)
        _hudDecorViewController->HideDecorSlotQuickTip(slot, false);
    // Empties the slot for the newcomer and does nothing if it is empty already. The menu is not
    // refreshed here, because AddToWorldFromInventory asks for that itself once both changes are
    // made.
    _decorManager->ReturnDecorInSlotToInventory(slot, false);
    _decorManager->AddToWorldFromInventory(_decorCursorInstance->HeldDecorDisplay(), slot);
    HideAvailableDecorSlotAttentionCursors();
    _audioController->PlayAudioEvent("SFX/sfx_com_place_decoration");
    return true;
}

// Does not ask CanTake, so a decoration can go back to its own slot whatever the slot's state. It
// must be tried before TryKeepInWorldAndChangeSlot, which would treat the same slot, empty since
// the pick-up, as a move and announce it.
bool DecorCursorManager::TryKeepInWorldInSameSlot(const Ref<DecorSlotEntity>& slot) {
    const Ref<DecorDisplay> display = _decorCursorInstance->HeldDecorDisplay();
    if (IsCarriedFromInventory() || !slot || display->DecorData()->slotGUID != slot->GUID())
        return false;
    display->ActivateInWorldMode(slot, false);
    if (_hudDecorViewController)
        _hudDecorViewController->ShowDecorSlotQuickTip(slot, false, 10);
    _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
    return true;
}

bool DecorCursorManager::TryKeepInWorldAndChangeSlot(const Ref<DecorSlotEntity>& slot) {
    if (IsCarriedFromInventory() || !CanTake(slot))
        return false;
    const Ref<DecorDisplay> display = _decorCursorInstance->HeldDecorDisplay();
    if (slot->HasDecorDisplayChild())
        _decorManager->SwapSlotContents(display, slot);
    else
        _decorManager->MoveDecorDisplayToEmptySlot(display, slot);
    _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
    return true;
}

void DecorCursorManager::ProcessDecorUpgrade(Vec3 position) {
    if (_decorMenuController->GetCurrentDecorMenuContext() != DecorMenuContext::Upgrade)
        return;
    // Read before anything is consumed, because the held display may not outlast that.
    const DecorYieldType yieldType = _decorCursorInstance->HeldDecorDisplay()->YieldType();
    _decorCursorInstance->OnExitDrag();
    const Ref<Node> collector = _decorMenuController->GetUpgradeCollectorFromView();
    const bool overCollector =
        collector && extensions::ToScreenSpaceRect(*collector).Contains({position.x, position.y});
    // TryToConsumeDecor stands last because it has effects: it runs only for a decoration that is
    // no ability one and lies over the collector. After a success the menu is opened again on the
    // same selected slot.
    if (yieldType != DecorYieldType::Ability && overCollector && TryToConsumeDecor()) {
        _decorMenuController
            ->ShowDecorMenuWithContextAsync({}, DecorMenuContext::Upgrade,
                                            _decorMenuController->SelectedDecorSlotEntity(), false)
            .Forget();
        return;
    }
    // Whatever was not consumed goes back to the inventory, as after a drop beside the slots.
    if (_decorCursorInstance)
        TryReturnToInventoryFromInventory(nullptr);
}

// All refusals come before ConsumeDecor, so a false result leaves both decorations as they were.
// The one in the selected slot gains the points; the one on the cursor is used up.
bool DecorCursorManager::TryToConsumeDecor() {
    const Ref<DecorSlotEntity> slot = _decorMenuController->SelectedDecorSlotEntity();
    if (!slot || !slot->HasDecorDisplayChild())
        return false;
    const Ref<DecorDisplay> placed = slot->DecorDisplayChild();
    if (DecorManager::DecorAtMaxLevel(*placed->DecorData(), *placed->StaticDecorData()))
        return false;
    _decorManager->ConsumeDecor(placed, _decorCursorInstance->HeldDecorDisplay()->DecorData());
    if (_decorCursorInstance)
        _decorCursorInstance->PlayConsumeAnimation().Forget();
    MessagePost::Broadcast(MessageIDs::OnDecorSacrificed, slot);
    return true;
}

} // namespace game
