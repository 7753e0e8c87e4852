/*
 * Runs the key panel of an unlocker and the sounds of its hub. Binding a target fills in the
 * description, subscribes to the end of the key's drag and refreshes the count. Each drop is then
 * offered to the bound unlocker, which accepts or refuses it; an accepted one either refreshes the
 * panel or, when no more keys are required, raises OnWorkFinishedAction.
 */
#include "game/hud/hubs/HudUnlockerView.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/progression/InventoryManager.h"
#include "game/world/DraggableWidget.h"
#include "game/world/unlockers/UnlockerEntityBase.h"

namespace game {
namespace {

const RegisterComponent<UnlockerEntityStatusPanel, HudUnlockerView> REGISTERED;

constexpr float DIMMED_KEYS_ALPHA = 0.7f;

} // namespace

void UnlockerEntityStatusPanel::Describe(Fields<UnlockerEntityStatusPanel>& fields) {
    fields.Include<BackButtonPanel>();
    fields.Add("key", &UnlockerEntityStatusPanel::_draggingKey);
    fields.Add("description", &UnlockerEntityStatusPanel::_unlockerDesc);
    fields.Add("keyCount", &UnlockerEntityStatusPanel::_ownKeyNum);
    fields.Add("keys", &UnlockerEntityStatusPanel::_ownKeysCanvasGroup);
    // A scene may leave the hint out, which is why RefreshView tests it before use.
    fields.Optional("hint", &UnlockerEntityStatusPanel::_hint);
}

void UnlockerEntityStatusPanel::Inject(Injector& inject) {
    BackButtonPanel::Inject(inject);
    inject(_inventoryManager);
}

bool UnlockerEntityStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const Ref<UnlockerEntityBase> unlocker = target.As<UnlockerEntityBase>();
    // Another kind of target is refused before anything changes, so an earlier binding stays as it
    // was.
    if (!unlocker)
        return false;
    _unlockerEntity = unlocker;
    _unlockerDesc->SetText(unlocker->HudDesc());
    FollowEntity(target);
    // The panel can be bound again and again. Removing the handler first keeps it subscribed once;
    // otherwise one drop would be offered to the unlocker several times.
    _draggingKey->OnEndDragAction.Remove(this, &UnlockerEntityStatusPanel::OnEndDragActionHandle);
    _draggingKey->OnEndDragAction.Add(this, &UnlockerEntityStatusPanel::OnEndDragActionHandle);
    RefreshView();
    return true;
}

// Reads the count afresh each time. With 0 keys the group is drawn at alpha 0.7 and takes no
// input; from 1 key on it is opaque and interactable.
void UnlockerEntityStatusPanel::RefreshView() {
    const int keys = _inventoryManager->GetKeyCount();
    _ownKeyNum->SetText(std::to_string(keys));
    _ownKeysCanvasGroup->SetAlpha(keys < 1 ? DIMMED_KEYS_ALPHA : 1);
    _ownKeysCanvasGroup->SetInteractable(keys >= 1);
    // Without a key, asking for one to be dragged leaves the player stuck: the panel says where keys come
    // from.
    if (_hint)
        _hint->SetKeyAndUpdate(keys < 1 ? "UNLOCKER_NO_KEYS" : "UNLOCKER_DRAG_KEY");
}

void UnlockerEntityStatusPanel::OnEndDragActionHandle(Vec2 screenPos) {
    // Back to where it rests in its well, which is not the well's origin: the well is anchored by its right
    // edge to the card's.
    _draggingKey->ReturnToRest();
    // The key has already gone back by now, so a refused drop needs no further work and the panel
    // stays unchanged.
    if (!_unlockerEntity || !_unlockerEntity->OnKeyDroppedHandle(screenPos))
        return;
    // Asked only after the unlocker has handled the drop: with 2 still required the panel
    // refreshes and stays in use, with 0 the work is finished.
    if (_unlockerEntity->RemainingKeysRequired() > 0)
        RefreshView();
    else
        OnWorkFinishedAction.Raise();
}

void UnlockerEntityStatusPanel::PlayBackSounds() {
    if (_audioController) {
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
        _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    }
}

void HudUnlockerView::ShowHUD(const Ref<IHudTarget>& target) {
    BaseHudView::ShowHUD(target);
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
}

void HudUnlockerView::HideHUD() {
    BaseHudView::HideHUD();
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
}

} // namespace game
