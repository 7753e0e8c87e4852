/*
 * Runs an event's chest from its filling to its disappearance. BuildEntity sorts the contents,
 * clears what an earlier chest left and gives the chest its GUID; ShowUp plays the entrance, and
 * EnableTap, which relies on that GUID, lets the player touch it. The first tap starts
 * UnlockSetAsync, which plays the opening, hands out eggs, decorations and foods in that order,
 * tells the listeners, fades the sprites and destroys the chest. Whatever finds no slot goes to
 * the inventory or becomes a gift. The waiting steps end when the entity is destroyed.
 */
#include "game/world/unlockers/EventUnlockerEntity.h"

#include "engine/animation/Animator.h"
#include "engine/io/Crypto.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/assets/AsyncSpriteRenderer.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<EventUnlockerEntity> REGISTERED;

constexpr char SHOW_UP[] = "ShowUp";
constexpr char OPEN_UP[] = "OpenUp";

float FlatDistance(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}

// The strings and the reference are taken by value because the coroutine still needs them after
// its first wait. The renderer stays hidden until its sprite is there, and remains so if loading
// throws or is cancelled.
Task<> LoadCarving(Ref<AsyncSpriteRenderer> target, std::string atlas, std::string sprite,
                   CancellationToken token) {
    target->SetEnabled(false);
    co_await target->LoadSpriteFromAtlasAsync(atlas, sprite, token);
    token.ThrowIfCancelled();
    target->SetEnabled(true);
}

} // namespace

void EventUnlockerEntity::Describe(Fields<EventUnlockerEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("carving", &EventUnlockerEntity::_speciesSilhouette);
    fields.Add("carvingGlow", &EventUnlockerEntity::_speciesSilhouetteGlow);
    fields.Add("collider", &EventUnlockerEntity::_entityCollider);
    fields.Add("animator", &EventUnlockerEntity::_entityAnim);
    fields.Add("giftSpawnPoint", &EventUnlockerEntity::_giftSpawnPoint);
    fields.Add("chest", &EventUnlockerEntity::_chestTrans);
    fields.Add("attentionCursor", &EventUnlockerEntity::_attentionCursor);
    fields.Optional("spawnGiftTime", &EventUnlockerEntity::_spawnGiftNormalizedStartTime);
    fields.Optional("spawnGiftGap", &EventUnlockerEntity::_spawnGiftGap);
    fields.Optional("fadeTime", &EventUnlockerEntity::_setUnlockerFadeTime);
}

// The optional four may be none, so each is tested before it is used.
void EventUnlockerEntity::Inject(Injector& inject) {
    inject(_inventoryManager, _eggSlotPool, _decorSlotPool, _audio);
    inject.Optional(_effects);
    inject(_decorManager, _gameData);
    inject.Optional(_spawner);
    inject.Optional(_flyingWidgets);
    inject.Optional(_targetController);
}

// Only for show: without the widgets or a main camera it returns at once, and the caller still
// fills the slot. Both ends of the flight are turned into screen points once, so a camera that
// moves meanwhile does not change the target.
Task<> EventUnlockerEntity::FlyToSlot(ItemInfo decor, Ref<DecorSlotEntity> slot, CancellationToken token) {
    const Ref<Camera> camera = Camera::Main();
    if (!_flyingWidgets || !_flyingWidgets->IsLoaded() || !camera)
        co_return;
    const Ref<FlyingWidget> widget = co_await _flyingWidgets->CreateFlyingWidgetAsync(
        decor, camera->WorldToScreenPoint(GetNode().Position()), token);
    widget->To(camera->WorldToScreenPoint(slot->GetNode().Position()));
    try {
        co_await widget->Animate(token);
    } catch (...) {
        // The widget is released on cancellation and failure too, and the exception goes on to
        // stop the caller.
        if (widget)
            widget->ReleaseWidget();
        throw;
    }
    if (widget)
        widget->ReleaseWidget();
}

// The lists are added to and not emptied, so build each chest once. Items of other types are
// dropped.
Task<> EventUnlockerEntity::BuildEntity(std::string eventSetID, std::vector<ItemInfo> contents) {
    for (const ItemInfo& item : contents)
        switch (item.ItemType()) {
        case ItemType::Food: _foodItems.push_back(item); break;
        case ItemType::Egg: _eggItems.push_back(item); break;
        case ItemType::Decor: _decorItems.push_back(item); break;
        default: break;
        }
    // A chest that was built before and not opened may have laid its eggs already.
    if (!_eggItems.empty())
        for (const Ref<EggSlotEntity>& slot : _eggSlotPool->GetInSceneEggSlots(_eggItems.front().Species()))
            slot->ForceAbortion();
    // And its decorations, record and all, so that they are not placed twice.
    if (!_decorItems.empty())
        for (const Ref<DecorSlotEntity>& slot :
             _decorSlotPool->GetInSceneDecorSlots(_decorItems.front().ID())) {
            // The record is found through the display, so it must be erased before the display is
            // destroyed.
            if (const auto record = slot->DecorDisplayChild()->DecorData())
                _gameData->entityData.decorDict.erase(record->guid);
            slot->DestroyAndReleaseDecorDisplayChild();
        }
    // Taps stay off until EnableTap, while the carvings load and the chest makes its entrance.
    _entityCollider->SetEnabled(false);
    SetGUID(Crypto::NewUuid());
    const CancellationToken lifetime = DestroyToken();
    // A set named Spring takes Carving_Spring, then Carving_Spring_Glow, from the atlas Spring.
    co_await LoadCarving(_speciesSilhouette, eventSetID, "Carving_" + eventSetID, lifetime);
    co_await LoadCarving(_speciesSilhouetteGlow, eventSetID, "Carving_" + eventSetID + "_Glow", lifetime);
}

Task<> EventUnlockerEntity::ShowUp() {
    // Read before the flag is set, so that only the call that first shows the chest ends with the
    // burst.
    const bool first = !_entityAnim->GetBool(SHOW_UP);
    _entityAnim->SetBool(SHOW_UP, true);
    co_await Delay(_entityAnim->StateLength(), DestroyToken());
    if (first && _effects)
        _effects->SpawnBurstEffect(_chestTrans->Position());
}

void EventUnlockerEntity::EnableTap() {
    _entityCollider->SetEnabled(true);
    // The event's tutorial may have put the target there already.
    const auto targets = _chestTrans->GetAllInChildren<GuidanceTargetInScene>(Inactive::Include);
    // A target with this GUID is reused, even an inactive one, so that the chest does not get two.
    if (std::ranges::none_of(targets, [this](const Ref<GuidanceTargetInScene>& target) {
            return target->GuidanceTargetID() == GUID();
        }))
        GuidanceTargetInScene::Create(_chestTrans, GUID());
    if (_targetController)
        _targetController->SetGuidanceTargets({{.targetID = GUID()}});
}

void EventUnlockerEntity::OnTap(const PointerEventPtr&) {
    // The token source doubles as the mark that opening has begun: further taps do nothing, so the
    // contents are handed out once.
    if (_tokenSource)
        return;
    _audio->PlayAudioEvent("SFX/sfx_com_event_gift_open");
    _tokenSource.emplace(CancellationSource::Linked({DestroyToken()}));
    UnlockSetAsync(_tokenSource->Token()).Forget();
}

Task<> EventUnlockerEntity::UnlockSetAsync(CancellationToken token) {
    _attentionCursor->SetActive(false);
    _entityAnim->SetBool(OPEN_UP, true);
    // The start is a share of the animation: 0.5 of a 2 s state gives out the contents after 1 s.
    co_await Delay(_entityAnim->StateLength() * _spawnGiftNormalizedStartTime, token);
    co_await OpenContentsAsync(token);
    // Raised once everything is handed out but before the fade, while the chest still exists.
    OnOpenAction.Raise();

    const std::vector<Ref<SpriteRenderer>> sprites = GetNode().GetAllInChildren<SpriteRenderer>();
    // Alpha falls evenly and is held at 0 at the end: with a fade of 0.5 s and frames of 0.2 s it
    // goes 0.6, 0.2, 0. A fade time of 0 skips the loop and removes the chest at once.
    for (float elapsed = 0; elapsed < _setUnlockerFadeTime;) {
        elapsed += Time::Delta();
        const float alpha = 1 - std::min(elapsed / _setUnlockerFadeTime, 1.0f);
        for (const Ref<SpriteRenderer>& sprite : sprites) {
            Color color = sprite->GetColor();
            color.a = alpha;
            sprite->SetColor(color);
        }
        co_await NextFrame(token);
    }
    DestroySelf();
}

Task<> EventUnlockerEntity::OpenContentsAsync(CancellationToken token) {
    SpawnEggs();
    co_await PlaceDecorsIntoSlotsAsync(token);
    SpawnFoods();
}

// Picks the occupied slots to clear so that the eggs fit: those already due to hatch come first,
// then the nearest to the given point. Slots that tie keep the order they came in.
std::vector<Ref<EggSlotEntity>> EventUnlockerEntity::SlotsToFree(std::vector<Ref<EggSlotEntity>> activeSlots,
                                                                 int eggCount, Vec2 from) {
    // Counted before the empty slots are erased, since afterwards the list holds only occupied
    // ones.
    const auto empty =
        std::ranges::count_if(activeSlots, [](const Ref<EggSlotEntity>& slot) { return slot->IsEmpty(); });
    std::erase_if(activeSlots, [](const Ref<EggSlotEntity>& slot) { return slot->IsEmpty(); });
    std::ranges::stable_sort(activeSlots, [&](const Ref<EggSlotEntity>& a, const Ref<EggSlotEntity>& b) {
        const bool aDue = a->HatchCountdown() <= 0;
        const bool bDue = b->HatchCountdown() <= 0;
        if (aDue != bDue)
            return aDue;
        return FlatDistance(a->GetNode().Position(), from) < FlatDistance(b->GetNode().Position(), from);
    });
    // With fewer slots than eggs, every occupied one is freed and the rest wait as gifts.
    const auto shortfall = std::clamp<std::ptrdiff_t>(eggCount - empty, 0, std::ssize(activeSlots));
    activeSlots.resize(shortfall);
    return activeSlots;
}

void EventUnlockerEntity::SpawnEggs() {
    std::vector<Ref<EggSlotEntity>> active;
    for (const Ref<EggSlotEntity>& slot : _eggSlotPool->Entities())
        if (slot->IsEntityAllowedToBeActive())
            active.push_back(slot);
    for (const Ref<EggSlotEntity>& slot :
         SlotsToFree(active, static_cast<int>(_eggItems.size()), _giftSpawnPoint->Position())) {
        // The old eggs hatch before any new one is laid, because the new ones need their slots.
        slot->ForceReadyToHatch();
        slot->Hatch(true);
    }
    for (const ItemInfo& egg : _eggItems) {
        // No slot in return means the egg was not laid, and it is then put out as a gift. A laid
        // egg is made ready to hatch straight away.
        const Ref<EggSlotEntity> laid =
            _spawner ? _spawner->SpawnEgg(egg.Species(), _giftSpawnPoint->Position()) : Ref<EggSlotEntity>();
        if (laid)
            laid->ForceReadyToHatch();
        else if (_spawner)
            _spawner->SpawnGift(egg, _giftSpawnPoint->Position(), GiftGroupAnimTypes::SpreadingAround, true);
    }
}

Task<> EventUnlockerEntity::PlaceDecorsIntoSlotsAsync(CancellationToken token) {
    std::vector<Ref<DecorSlotEntity>> slots = _decorSlotPool->GetUnlockedDecorSlots();
    const Vec2 here = GetNode().Position();
    // Nearest first, so decoration 0 gets the closest slot. With three decorations and two slots,
    // the third goes to the inventory.
    std::ranges::stable_sort(slots, {}, [&](const Ref<DecorSlotEntity>& slot) {
        return FlatDistance(slot->GetNode().Position(), here);
    });
    for (size_t i = 0; i < _decorItems.size(); ++i) {
        // The decorations beyond the open slots wait in the inventory.
        if (i >= slots.size()) {
            _inventoryManager->TryModifyAmount(_decorItems[i]);
            continue;
        }
        const Ref<DecorSlotEntity> slot = slots[i];
        // The slot's present decoration goes back to the inventory before the new one is assigned,
        // so the player keeps it.
        _decorManager->ReturnDecorInSlotToInventory(slot, true);
        const auto record = _decorManager->CreateNewDecorData(_decorItems[i].ID());
        // Each flight and placing is awaited, so the decorations land one after another.
        co_await FlyToSlot(_decorItems[i], slot, token);
        co_await slot->AssignDecorToSlot(record, token);
    }
    // A pause before the foods, left out when the chest holds no decorations.
    if (!_decorItems.empty())
        co_await Delay(_spawnGiftGap, token);
}

void EventUnlockerEntity::SpawnFoods() {
    for (const ItemInfo& food : _foodItems)
        _inventoryManager->TryModifyAmount(food);
}

} // namespace game
