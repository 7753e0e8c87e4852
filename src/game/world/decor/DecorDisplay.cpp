/*
 * Runs one decoration from its record: it finds the sheet row, waits out a cooldown, shows the
 * yield, pays it out and starts the cooldown again. SetupData must run first, since the timing and
 * payment methods read the record and the row it stores. ActivateInWorldMode then puts the
 * decoration in a slot and starts a poll that checks the countdown frame by frame until the yield
 * is due. The countdown is worked out from the record's yieldTimeStamp, so no timer is kept.
 * ActivateCursorMode stops the poll, collects a yield that is due and hands the node to the
 * cursor.
 */
#include "game/world/decor/DecorDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/math/Collider.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AssetLoader.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/progression/BuffManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/DecorYieldDisplay.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/FoodPotEntityPool.h"

namespace game {

void DecorDisplay::Describe(Fields<DecorDisplay>& fields) {
    fields.Add("collider", &DecorDisplay::_interactionCollider);
    fields.Add("anchor", &DecorDisplay::_anchorPosition);
    fields.Optional("statusPanel", &DecorDisplay::_statusPanelPosition);
    fields.Optional("animator", &DecorDisplay::_animator);
    fields.Add("yieldDisplay", &DecorDisplay::_yieldDisplay);
    fields.Optional("cursorAlpha", &DecorDisplay::_cursorModeColorAlpha);
}

void DecorDisplay::Inject(Injector& inject) {
    inject(_currencyManager, _decorTable, _timeManager, _decorCursorManager, _decorManager, _assetLoader,
           _gameData, _itemManager, _audioController, _abilityStrategyFactory, _inventoryManager,
           _buffManager);
    // These may stay null, so their uses in this class test them first.
    inject.Optional(_effectsViewController);
    inject.Optional(_foodPotEntityPool);
    inject.Optional(_flyingWidgets);
    inject.Optional(_hudDecorViewController);
    // The map's; a decoration made outside it, as in a menu or a test, does without them.
    inject.Optional(_spawner);
    inject.Optional(_particles);
}

void DecorDisplay::OnCreated() {
    _camera = Camera::Main();
    if (_yieldDisplay)
        _yieldDisplay->SetParent(this);
    SetColours();
}

DecorYieldType DecorDisplay::YieldType() const {
    return _yieldDisplay ? _yieldDisplay->DecorYieldType() : DecorYieldType::None;
}

Vec2 DecorDisplay::YieldWorldPosition() const {
    return _yieldDisplay ? _yieldDisplay->GetNode().Position() : GetNode().Position();
}

Vec2 DecorDisplay::ScreenSizeOf(const Rect& bounds) const {
    const Ref<Camera> camera = _camera ? _camera : Camera::Main();
    if (!camera)
        return {};
    return camera->WorldToScreenPoint(bounds.max) - camera->WorldToScreenPoint(bounds.min);
}

Vec2 DecorDisplay::ScreenPosition() const {
    const Ref<Camera> camera = _camera ? _camera : Camera::Main();
    return camera ? camera->WorldToScreenPoint(YieldWorldPosition()) : Vec2{};
}

Ref<DecorSlotEntity> DecorDisplay::Slot() const {
    if (!_decorData || !_decorData->slotGUID)
        return nullptr;
    // Looked up by GUID at each call rather than held, so it follows the record when the
    // decoration changes slots.
    return _decorManager->FindDecorSlotEntityWithGUID(*_decorData->slotGUID);
}

Task<> DecorDisplay::SetupData(Record decorData, CancellationToken token) {
    _decorData = decorData;
    _staticDecorData = _decorTable->GetItemSynchronous(decorData->speciesID);
    // With this check behind them, later methods use _staticDecorData without testing it.
    if (!_staticDecorData)
        throw std::runtime_error("DecorDisplay: no decor row for " + decorData->speciesID);
    const ItemInfo& yield = _staticDecorData->Yield();
    if (yield.IsFood() && _yieldDisplay) {
        SpritePtr sprite;
        const Asset<Sprite> loaded =
            co_await _assetLoader->LoadSpriteAsync(yield.Set() + "/" + yield.ID(), token);
        if (!token.IsCancelled()) {
            sprite = loaded.Result();
            if (!sprite)
                Log::Error("DecorDisplay: Failed to load sprite for food yield: {}", yield.ID());
            _yieldDisplay->UpdateFoodYieldSpriteAndCountBadge(yield, sprite);
        }
    } else if (_yieldDisplay) {
        _yieldDisplay->UpdateFoodYieldSpriteAndCountBadge(yield, nullptr);
    }
    if (_staticDecorData->IsAbilityDecor()) {
        _abilityStrategy = _abilityStrategyFactory->CreateAbiliyStrategy(*_staticDecorData);
        // A passive ability is in force for as long as the decoration exists.
        if (_abilityStrategy && _abilityStrategy->IsPassiveAbility())
            _abilityStrategy->ActivateAbility(this, token);
    }
}

float DecorDisplay::GetAbilityDecorCooldownTime() const {
    // An active ability takes its cooldown from its own stats row; a passive one, or one without
    // such a row, uses that of the decoration.
    if (!_abilityStrategy || !_abilityStrategy->CurrentAbilityStatsItem() ||
        _abilityStrategy->IsPassiveAbility())
        return static_cast<float>(_staticDecorData->cooldown);
    return static_cast<float>(_abilityStrategy->CurrentAbilityStatsItem()->time);
}

int DecorDisplay::CalculateCooldown() const {
    const float base =
        IsAbilityDecor() ? GetAbilityDecorCooldownTime() : static_cast<float>(_staticDecorData->cooldown);
    // Rounded down: a base of 90 under a multiplier of 0.75 gives 67.5, so 67.
    return static_cast<int>(std::floor(base * _buffManager->GetMultiplier(BuffTypes::TimeDecor)));
}

// What is left of the cooldown, zero or less once the yield is due. With a cooldown of 600 and a
// stamp of 1000, a clock at 1300 leaves 300 and one at 1700 gives -100. The sum is done in 64 bits
// and clamped, so that a stamp far off still fits the int.
int DecorDisplay::YieldCountdown() const {
    const int64_t now = _timeManager->GetCurrentTimestamp();
    // For a passive ability the current timestamp stands in for the countdown, and as that is far
    // above zero, no yield comes due.
    if (_abilityStrategy && _abilityStrategy->IsPassiveAbility())
        return static_cast<int>(std::clamp<int64_t>(now, INT32_MIN, INT32_MAX));
    const int64_t left = int64_t{CalculateCooldown()} + _decorData->yieldTimeStamp - now;
    return static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

int DecorDisplay::GetSCYieldForUpgradeLevel() const {
    const float multiplier = _buffManager->GetMultiplier(BuffTypes::CoinHarvest);
    // Rounded up, unlike the cooldown: an amount of 10 under a multiplier of 1.25 gives 12.5, so
    // 13.
    return static_cast<int>(std::ceil(
        multiplier *
        static_cast<float>(_staticDecorData->GetYieldAmountForUpgradeLevel(_decorData->upgradeCount))));
}

// Keeps a yield from being shown until this tutorial step is complete. PollYield goes on asking,
// so one that came due meanwhile appears once the step is done.
bool DecorDisplay::IsBlockedByTutorial() const {
    return !_gameData->tutorialData.completeList.contains("feedFish1");
}

// With reset the cooldown starts from now; without it the stamp in the record stands, so time that
// has already passed counts.
void DecorDisplay::StartYieldProcess(bool reset) {
    if (reset) {
        _decorData->yieldTimeStamp = _timeManager->GetCurrentTimestamp();
        if (_particles)
            _particles->ShowDecorBubbles(GetNode().Position());
    }
    // The old poll goes first, so that at most one runs for this decoration.
    StopYieldPoll();
    _yieldPoll.emplace(CancellationSource::Linked({DestroyToken()}));
    PollYield(_yieldPoll->Token()).Forget();
}

void DecorDisplay::StopYieldPoll() {
    if (_yieldPoll)
        _yieldPoll->Cancel();
    _yieldPoll.reset();
}

// Ends once it has shown a yield; the next poll comes from StartYieldProcess, as after a
// collection.
Task<> DecorDisplay::PollYield(CancellationToken token) {
    while (!token.IsCancelled()) {
        if (YieldCountdown() <= 0 && !IsBlockedByTutorial()) {
            ProduceYield();
            co_return;
        }
        co_await NextFrame(token);
    }
}

void DecorDisplay::OnDisable() {
    StopYieldPoll();
}

void DecorDisplay::ProduceYield() {
    if (_animator)
        _animator->SetBool(HAS_YIELD_TO_COLLECT, true);
    if (_yieldDisplay)
        _yieldDisplay->GetNode().SetActive(true);
    if (_hudDecorViewController)
        _hudDecorViewController->HideDecorSlotQuickTip(Slot(), false);
}

// Pays out a yield that is due and starts the next cooldown; while time is left it does nothing,
// so callers need not check first. Payment goes by type, then the icon, the animator and the
// slot's tip are reset, and listeners are told last, when the new cooldown already counts.
void DecorDisplay::CollectYield(const std::string& harvesterName) {
    if (YieldCountdown() > 0)
        return;
    if (_particles)
        _particles->ShowEmphasisBubbles(GetNode().Position());
    const Ref<DecorSlotEntity> slot = Slot();
    switch (_staticDecorData->DecorYieldType()) {
    // Pays nothing here, but the cooldown below still starts over.
    case DecorYieldType::Ability: break;
    case DecorYieldType::Food:
        _audioController->PlayAudioEvent("SFX/sfx_com_pop_chest_2");
        _inventoryManager->TryModifyAmount(_staticDecorData->Yield(), {}, false);
        SendFoodSpriteToFoodPot();
        break;
    case DecorYieldType::Currency:
        _audioController->PlayAudioEvent("SFX/sfx_com_pop_chest_2");
        _currencyManager->AddSoftCurrency(GetSCYieldForUpgradeLevel(), true);
        if (_flyingWidgets && _flyingWidgets->IsLoaded())
            _flyingWidgets
                ->AnimateFlyingWidgetAsync(ItemInfo(fmt::format("SC_{}", GetSCYieldForUpgradeLevel())),
                                           ScreenPosition(), {})
                .Forget();
        break;
    default:
        // Thrown before the cooldown restarts, so the stamp is left as it was.
        throw std::logic_error(fmt::format("{} tried to collect a yield of type {} that isn't supported.",
                                           "DecorDisplay", EnumName(_staticDecorData->Yield().ItemType())));
    }
    StartYieldProcess(true);
    if (_yieldDisplay)
        _yieldDisplay->GetNode().SetActive(false);
    if (_animator)
        _animator->SetBool(HAS_YIELD_TO_COLLECT, false);
    if (slot)
        if (const auto tip = slot->QuickTipHUD().As<DecorSlotEntityQuickTipStatusPanel>())
            tip->RefreshInfo();
    MessagePost::Broadcast(MessageIDs::OnDecorYieldCollected, slot);
    // Sent a second time with the harvester's name, for listeners that take a Harvest instead of
    // the bare slot.
    MessagePost::Broadcast(MessageIDs::OnDecorYieldCollected, Harvest{slot, harvesterName});
}

void DecorDisplay::SendFoodSpriteToFoodPot() {
    if (IsDestroyed() || !_effectsViewController)
        return;
    const ItemInfo& yield = _staticDecorData->Yield();
    // To the first pot that serves the food, or to the decoration itself when none does.
    Vec2 target = GetNode().Position();
    if (const Ref<FoodPotEntity> pot =
            _foodPotEntityPool ? _foodPotEntityPool->GetFoodPotEntityForFoodType(yield.ID()) : nullptr;
        pot && pot->HudAnchorTransform())
        target = pot->HudAnchorTransform()->Position();
    // The badge shows a count from two up: an amount of 3 gives the text 3, an amount of 1 gives
    // none.
    _effectsViewController->SpawnFlyingWidgetWorldspace(
        _yieldDisplay ? _yieldDisplay->GetActiveSprite() : nullptr,
        yield.Amount() >= 2 ? std::to_string(yield.Amount()) : "", YieldWorldPosition(), target);
}

void DecorDisplay::SetYieldTimestamp(int64_t timestamp) {
    _decorData->yieldTimeStamp = timestamp;
}

void DecorDisplay::ForceYieldReady() {
    // A stamp of zero puts the start of the cooldown far in the past, so the countdown falls below
    // zero. Nothing is paid here: a running poll shows the yield and CollectYield takes it.
    _decorData->yieldTimeStamp = 0;
    if (_particles)
        _particles->ShowGrowBubbles(GetNode().Position());
}

void DecorDisplay::ResetAbilityYieldProcess() {
    if (_yieldDisplay)
        _yieldDisplay->GetNode().SetActive(false);
    StartYieldProcess(true);
}

void DecorDisplay::ActivateAbility() {
    if (_abilityStrategy)
        _abilityStrategy->ActivateAbility(this, {});
}

bool DecorDisplay::IsAbilityActionAvailable() const {
    return _abilityStrategy && _abilityStrategy->IsAbilityActionAvailable();
}

// Draws gifts by rarity and lets them rise from the decoration. A rarity with no item to draw
// passes its amount down to the next: with 3 common, 2 uncommon and 1 rare asked for and no rare
// item, 3 uncommon and 3 common come; with no uncommon item either, 6 common. If there is no
// common item, what is left is dropped.
std::vector<ItemInfo> DecorDisplay::ApplySpawnMultiChestsAbility(Vec2, int commonAmount, int uncommonAmount,
                                                                 int rareAmount) {
    std::vector<ItemInfo> gifts;
    const auto draw = [&](Rarity rarity, int amount) {
        const auto items = _itemManager->GetCraftingItemsForUnlockedSpecies({}, rarity, true);
        if (items.empty())
            return false;
        for (int i = 0; i < amount; ++i) {
            auto entry = items.begin();
            // Items stay in the list after a draw, so the same one can come more than once.
            std::advance(entry, static_cast<std::ptrdiff_t>(Random::Index(items.size())));
            gifts.push_back(entry->second.Single());
        }
        return true;
    };
    int carried = draw(Rarity::Rare, rareAmount) ? 0 : rareAmount;
    carried = draw(Rarity::Uncommon, uncommonAmount + carried) ? 0 : uncommonAmount + carried;
    draw(Rarity::Common, commonAmount + carried);
    if (_spawner)
        _spawner->SpawnGiftGroup(gifts, GetNode().Position(), GiftGroupAnimTypes::RisingUp, false);
    if (_effectsViewController)
        _effectsViewController->SpawnBurstEffect(GetNode().Position(), {}, true);
    return gifts;
}

void DecorDisplay::ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp) {
    decorSlotEntity->AdoptDecorDisplayChild(this);
    GetNode().SetParent(decorSlotEntity->DecorAttachPoint(), Keep::Local);
    _sortingLayerNameInWorldMode = decorSlotEntity->SortingLayerName();
    // Worked out after the move to the slot, since it comes from the world height there.
    _orderInSortingLayerInWorldMode = static_cast<int>(GetNode().Position().y * -POSITION_TO_LAYER_FACTOR);
    _decorCursorManager->ClearAnyDecorData();
    // The icon is hidden before the poll starts, so that a yield already due can show it again.
    if (_yieldDisplay)
        _yieldDisplay->GetNode().SetActive(false);
    _currentDecorDisplayMode = DecorDisplayMode::InWorld;
    StartYieldProcess(resetYieldTimestamp);
    PlayIdleAnimation();
}

// Takes the decoration out of the world. The mode is tested before it is changed, because only a
// decoration that stood in the world collects its yield; one newly made for the cursor goes
// straight to the new parent.
void DecorDisplay::ActivateCursorMode(Ref<Node> parentTransform) {
    StopYieldPoll();
    if (_currentDecorDisplayMode == DecorDisplayMode::InWorld) {
        // Moving an ability decoration must not use up its charge, which pays nothing.
        if (!IsAbilityDecor())
            CollectYield();
        StopIdleAnimation();
    }
    GetNode().SetParent(parentTransform, Keep::Local);
    _currentDecorDisplayMode = DecorDisplayMode::Cursor;
}

std::optional<Rect> DecorDisplay::ReadyYieldArea() const {
    if (!_yieldDisplay || !_yieldDisplay->YieldOnDisplay())
        return std::nullopt;
    const Ref<Renderer> drawn = _yieldDisplay->GetNode().GetInChildren<Renderer>();
    if (!drawn || !drawn->IsActiveAndEnabled() || drawn->Bounds().IsEmpty())
        return std::nullopt;
    return drawn->Bounds();
}

void DecorDisplay::OnPointerUp() {
    if (!IsAbilityDecor())
        CollectYield();
}

Task<> DecorDisplay::PlayUpgradeAnimationAsync() {
    return {};
}

// Turns and shrinks the node until elapsed reaches 1: at 0.25 it has added 180 to the rotation and
// keeps three quarters of the scale. The clamp to 1 ends the last step at a scale of zero, where a
// long frame would otherwise make it negative.
Task<> DecorDisplay::PlayDestructionAnimation(CancellationToken cancellationToken, bool destroyOnFinish) {
    const CancellationSource linked = CancellationSource::Linked({cancellationToken, DestroyToken()});
    Node& node = GetNode();
    const float startRotation = node.LocalRotation();
    const Vec2 startScale = node.LocalScale();
    for (float elapsed = 0; elapsed < 1.0f;) {
        co_await NextFrame(linked.Token());
        elapsed = std::min(1.0f, elapsed + Time::Delta());
        node.SetLocalRotation(startRotation + 720.0f * elapsed);
        node.SetLocalScale(startScale * (1.0f - elapsed));
    }
    if (destroyOnFinish)
        node.Destroy();
}

void DecorDisplay::SetDrawingVisible(bool visible) {
    // Switches the whole node, so hiding it also brings on OnDisable, which ends the yield poll;
    // StartYieldProcess has to start a new one.
    GetNode().SetActive(visible);
}

void DecorDisplay::DEBUG_ForceYieldAndCollect() {
    ForceYieldReady();
    CollectYield();
}

void DecorDisplay::DEBUG_TryForceUpgrade() {
    if (!DecorManager::DecorAtMaxLevel(*_decorData, *_staticDecorData))
        _decorManager->UpgradeToNextLevelAsync(this).Forget();
}

void DecorDisplay::DEBUG_SetSerializedYieldDisplay(const Ref<DecorYieldDisplay>& yieldDisplay,
                                                   DecorYieldType decorYieldType) {
    _yieldDisplay = yieldDisplay;
    if (_yieldDisplay)
        _yieldDisplay->DEBUG_SetSerializedFields(this, decorYieldType);
}

void DecorDisplay::OnDestroy() {
    // Undoes the activation that SetupData made for a passive ability; an active one is left
    // alone.
    if (_abilityStrategy && _abilityStrategy->IsPassiveAbility())
        _abilityStrategy->DeactivateAbility();
}

} // namespace game
