/*
 * Drives a bubble that follows a fish or a gacha entity and alternates between showing and hiding.
 * Binding sets the entity to follow and the action for a tap; Visualise starts or stops the cycle,
 * and Update counts each step down and flips the phase. The kind of icon matters beyond the
 * picture: it selects the range that the waits are drawn from and whether a change of the fish's
 * diet replaces the icon.
 */
#include "game/hud/hubs/EntityBubbleTipPanel.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeepClear.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventLoader.h"
#include "game/progression/IRunningEvent.h"
#include "game/progression/InventoryManager.h"
#include "game/world/props/PondProps.h"

namespace game {
namespace {

const RegisterComponent<EntityBubbleTipPanel> REGISTERED;

} // namespace

void EntityBubbleTipPanel::Describe(Fields<EntityBubbleTipPanel>& fields) {
    fields.Add("animator", &EntityBubbleTipPanel::_animator);
    fields.Add("button", &EntityBubbleTipPanel::_button);
    fields.Add("icon", &EntityBubbleTipPanel::_iconAsyncImage);
    fields.Add("iconLoader", &EntityBubbleTipPanel::_iconPeloraItemSpriteLoader);
    fields.Add("releaseSprite", &EntityBubbleTipPanel::_releaseSprite);
    fields.Add("eventSparkles", &EntityBubbleTipPanel::_eventSparkles);
    fields.Optional("fullSizeView", &EntityBubbleTipPanel::_fullSizeView);
    fields.Optional("smallestScale", &EntityBubbleTipPanel::_smallestScale);
}

void EntityBubbleTipPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject(_fishConfigs, _inventoryManager);
    // Both may be absent, so SetEventSparkles tests them before use.
    inject.Optional(_runningEvent);
    inject.Optional(_playerEventLoader);
}

void EntityBubbleTipPanel::OnCreated() {
    _button->OnClick.Add(this, &EntityBubbleTipPanel::HandleOnTap);
    SetShowing(false);
}

void EntityBubbleTipPanel::OnDestroy() {
    // The fish's data can outlive the panel and must not call back into it.
    UnbindDietListener();
}

void EntityBubbleTipPanel::UnbindDietListener() {
    // Finds the event through the bound fish, so it has to run before _fishEntity is replaced or
    // emptied.
    if (_fishEntity && _fishEntity->Data())
        _fishEntity->Data()->OnDietChanged.Remove(this, &EntityBubbleTipPanel::HandleOnDietChanged);
}

bool EntityBubbleTipPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    UnbindDietListener();
    FollowEntity(target);
    return true;
}

bool EntityBubbleTipPanel::TryBindFishEntity(const Ref<FishEntity>& fishEntity) {
    // Comes first because it takes the listener off the fish bound until now, which _fishEntity
    // still names here.
    if (!TryBindEntity(Ref<IHudTarget>(fishEntity)))
        return false;
    _gachaEntity = {};
    _fishEntity = fishEntity;
    _onTapAction = [fish = fishEntity] {
        if (fish)
            fish->TryShowEntityHUD();
    };
    fishEntity->Data()->OnDietChanged.AddUnique(this, &EntityBubbleTipPanel::HandleOnDietChanged);
    SetEventSparkles();
    return true;
}

bool EntityBubbleTipPanel::TryBindGachaEntity(const Ref<GachaEntity>& gachaEntity) {
    UnbindDietListener();
    // SetEventSparkles and the diet handler go by which of the two references is set, so binding
    // one kind empties the other.
    _fishEntity = {};
    _gachaEntity = gachaEntity;
    FollowEntity(Ref<IHudTarget>(gachaEntity));
    _onTapAction = [crab = gachaEntity] {
        if (crab)
            crab->ShowGachaView();
    };
    return true;
}

void EntityBubbleTipPanel::Visualise(bool visible) {
    if (visible) {
        // The delay applies to the first start. Later starts keep _stepLeft and the phase, so the
        // bubble next changes when the rest of the interrupted step has run out.
        if (!_cycleCreated) {
            _cycleCreated = true;
            _stepLeft = FIRST_SHOW_DELAY;
        }
        _cycleRunning = true;
        return;
    }
    _cycleRunning = false;
    SetShowing(false);
}

float EntityBubbleTipPanel::NextStepSeconds() const {
    // The wait of the step that has just begun: a showing or a hiding.
    const FishConfigs& configs = *_fishConfigs;
    if (_phaseShowing)
        return (_isFoodIcon ? configs.FOOD_TIP_SHOWING_SEC : configs.RELEASE_TIP_SHOWING_SEC).RandomValue();
    // Drawn anew for each step, by the icon of that moment; an icon changed halfway through a step
    // affects the next wait, not the current one.
    return (_isFoodIcon ? configs.FOOD_TIP_HIDING_SEC : configs.RELEASE_TIP_HIDING_SEC).RandomValue();
}

void EntityBubbleTipPanel::Update() {
    if (!_cycleRunning)
        return;
    _stepLeft -= Time::Delta();
    if (_stepLeft > 0)
        return;
    // The phase flips before NextStepSeconds reads it. Time overshot is dropped: with 0.1 s left,
    // a frame of 0.5 s makes one flip and then a full new wait, not several flips.
    _phaseShowing = !_phaseShowing;
    // Tickets or the event may have changed while the bubble was hidden.
    if (_phaseShowing)
        SetEventSparkles();
    SetShowing(_phaseShowing);
    _stepLeft = NextStepSeconds();
}

void EntityBubbleTipPanel::SetShowing(bool showing) {
    _showing = showing;
    _animator->SetBool(SHOW_ANIM_FLAG, showing);
    _button->SetInteractable(showing);
    // A bubble that has gone takes up no room.
    if (const Ref<KeepClear> room = _button->GetNode().Get<KeepClear>())
        room->SetEnabled(showing);
}

Task<> EntityBubbleTipPanel::SetIconFood(std::string itemID) {
    // Set before the load, so waits and diet changes treat the icon as food while the picture is
    // still on its way. The id is taken by value because the coroutine outlives the caller's
    // string.
    _isFoodIcon = true;
    co_await _iconAsyncImage->LoadSpriteFromAtlasAsync(ItemInfo(itemID).Set(), itemID, DestroyToken());
}

void EntityBubbleTipPanel::SetIconRelease() {
    _isFoodIcon = false;
    _iconAsyncImage->SetSprite(_releaseSprite);
}

Task<> EntityBubbleTipPanel::SetIconItem(std::string itemID) {
    const ItemInfo item(itemID);
    _isFoodIcon = item.IsFood();
    co_await _iconPeloraItemSpriteLoader->LoadItemSpriteAsync(item, DestroyToken());
    SetEventSparkles();
}

void EntityBubbleTipPanel::SetEventSparkles() {
    // For the gacha entity one event ticket is enough. A fish sparkles when it belongs to the
    // running event and the player has started that event; without an event there are no sparkles.
    if (_gachaEntity) {
        _eventSparkles->SetActive(_inventoryManager->HasEnough(ItemInfo::EventTicket(1)));
        return;
    }
    _eventSparkles->SetActive(_fishEntity && _runningEvent &&
                              _runningEvent->IsEventFish(_fishEntity->SpeciesID()) && _playerEventLoader &&
                              _playerEventLoader->HasPlayerStartedActiveEvent());
}

void EntityBubbleTipPanel::HandleOnTap() {
    if (_onTapAction)
        _onTapAction();
}

void EntityBubbleTipPanel::HandleOnDietChanged() {
    // While the release icon or another item that is not food is up, a new diet must not overwrite
    // it.
    if (!_fishEntity || !_isFoodIcon)
        return;
    SetIconFood(_fishEntity->Data()->DietItemID()).Forget();
    SetEventSparkles();
}

} // namespace game
