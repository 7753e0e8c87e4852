/*
 * Handles two things opened with keys: a chest that collects several, and a gate that takes one. A
 * key drop goes to OnKeyDroppedHandle, which checks it, takes the key from the inventory, writes
 * the result to the saved game data and starts a coroutine that plays the opening. The chest draws
 * itself from its saved record, so StartUp can resume an opening that was cut short. BuildEntity
 * has to finish before StartUp, because the number of keys needed comes from the set data it looks
 * up. When a chest opens it broadcasts OnSetUnlockerOpened, which makes the gates check again
 * whether a set still bars them.
 */
#include "game/world/unlockers/SetUnlockerEntity.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/math/Collider.h"
#include "engine/render/Renderer.h"
#include "foundation/assets/AsyncSpriteRenderer.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/FloatingText.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/SetUnlockerEntityPool.h"

namespace game {
namespace {

const RegisterComponent<SetUnlockerEntity, RoomUnlockerEntity> REGISTERED;

// Bool parameters of the chest's animator, so the names must match those in the animator itself.
constexpr char SHOW_UP[] = "ShowUp";
constexpr char OPEN_UP[] = "OpenUp";
/// How long the chest's opening is, of which the gifts wait a share.
constexpr float OPENING_SECONDS = 2.5f;
/// Keys turn one after another, each starting this much before the last has stopped.
constexpr float KEY_OVERLAP = 0.3f;
// Seconds that both the chest and the gate wait after an inventory change before they redraw.
constexpr float REFRESH_DELAY = 2;

// The renderer stays disabled until its sprite has arrived. A cancelled token throws before the
// renderer is touched again, so it is left disabled. The strings are taken by value because the
// coroutine still needs them after the caller's temporaries are gone.
Task<> LoadCarving(Ref<AsyncSpriteRenderer> target, std::string atlas, std::string sprite,
                   CancellationToken token) {
    target->SetEnabled(false);
    co_await target->LoadSpriteFromAtlasAsync(atlas, sprite, token);
    token.ThrowIfCancelled();
    target->SetEnabled(true);
}

} // namespace

void SetUnlockerEntity::Describe(Fields<SetUnlockerEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("set", &SetUnlockerEntity::_unlockedSetID);
    fields.Add("keyholes", &SetUnlockerEntity::_keyholes);
    fields.Add("activeKeyholes", &SetUnlockerEntity::_activeKeyholes);
    fields.Add("inactiveKeyholes", &SetUnlockerEntity::_inactiveKeyholes);
    fields.Add("insertedKeys", &SetUnlockerEntity::_insertedKeys);
    fields.Add("room", &SetUnlockerEntity::_linkRoomID);
    fields.Add("carving", &SetUnlockerEntity::_speciesSilhouette);
    fields.Add("carvingGlow", &SetUnlockerEntity::_speciesSilhouetteGlow);
    fields.Add("collider", &SetUnlockerEntity::_entityCollider);
    fields.Add("animator", &SetUnlockerEntity::_entityAnim);
    fields.Add("renderer", &SetUnlockerEntity::_entityRender);
    fields.Add("attentionCursor", &SetUnlockerEntity::_attentionCursor);
    fields.Add("glow", &SetUnlockerEntity::_glow);
    fields.Add("giftSpawnPoint", &SetUnlockerEntity::_giftSpawnPoint);
    fields.Optional("delayBeforeKeysRotate", &SetUnlockerEntity::_delayBeforeKeysRotate);
    fields.Optional("keyRotateAmount", &SetUnlockerEntity::_keyRotateAmount);
    fields.Optional("keyRotateDuration", &SetUnlockerEntity::_keyRotateDuration);
    fields.Optional("spawnGiftTime", &SetUnlockerEntity::_spawnGiftNormalizedStartTime);
}

void SetUnlockerEntity::Inject(Injector& inject) {
    UnlockerEntityBase::Inject(inject);
    // UnlockerEntityBase declares _inventoryManager but does not inject it, so it is requested
    // here. _collectionManager is not requested, and the chest must not use it.
    inject(_gameData, _pool, _setTable, _speciesReference, _craftingCalculator, _inventoryManager);
    inject.Optional(_spawner);
}

void SetUnlockerEntity::OnCreated() {
    // The GUID is the key both for the pool and for the saved record, so it must be settled before
    // registering. For a chest without one, renaming its node changes which record Saved() looks
    // up.
    if (GUID().empty())
        SetGUID(GetNode().Name());
    _pool->RegisterEntity(GUID(), this);
}

void SetUnlockerEntity::OnDestroy() {
    MessagePost::UnlistenAll(this);
}

const std::shared_ptr<EntityBucketSetUnlockerData>& SetUnlockerEntity::Saved() const {
    // The map adds the record before it builds the chest.
    return _gameData->entityData.setUnlockerDict.at(GUID());
}

int SetUnlockerEntity::KeysRequired() const {
    // Reads 0 until BuildEntity has found the set. StartUp run before that would take the chest
    // for full and begin to open it.
    return _setData ? _setData->keysNeeded : 0;
}

int SetUnlockerEntity::KeysUsed() const {
    return Saved()->usedKeyNum;
}

std::string SetUnlockerEntity::HudDesc() const {
    // Without set data the key is made from the ID: "S004" gives "S004_NAME".
    return _localisationProvider->GetString(_setData ? _setData->SetNameKey() : _unlockedSetID + "_NAME");
}

bool SetUnlockerEntity::IsEntityAllowedToBeActive() const {
    // Without a room manager there is no room to wait for, and the chest counts as usable.
    return !_roomManager || _roomManager->IsRoomUnlocked(_linkRoomID);
}

Task<> SetUnlockerEntity::BuildEntity(CancellationToken token) {
    _setData = _setTable->GetItemSynchronous(_unlockedSetID);
    if (!_setData)
        throw std::runtime_error("Set id " + _unlockedSetID + " is not found in set sheet data");
    // The carvings load under the chest's own lifetime. The caller's token is looked at only after
    // both are in, so cancelling it does not stop the loading but does keep the chest from being
    // laid out and shown.
    const CancellationToken lifetime = DestroyToken();
    co_await LoadCarving(_speciesSilhouette, _unlockedSetID, "Carving_" + _unlockedSetID, lifetime);
    co_await LoadCarving(_speciesSilhouetteGlow, _unlockedSetID, "Carving_" + _unlockedSetID + "_Glow",
                         lifetime);
    token.ThrowIfCancelled();
    _glow->SetActive(false);
    // With five keyholes and keysNeeded at 3, holes 0 to 2 show and holes 3 and 4 are hidden.
    for (size_t i = 0; i < _keyholes.size(); ++i)
        _keyholes[i]->SetActive(static_cast<int>(i) < KeysRequired());
    _entityAnim->SetBool(SHOW_UP, true);
}

void SetUnlockerEntity::StartUp() {
    if (Saved()->claimed) {
        DestroySelf();
        return;
    }
    RefreshView();
    if (KeysUsed() < KeysRequired()) {
        // Needed only while the room is closed; OnRoomUnlocked removes this listener again once
        // the room opens.
        if (!IsEntityAllowedToBeActive())
            MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &SetUnlockerEntity::OnRoomUnlocked);
        MessagePost::Listen(MessageIDs::OnInventoryModified, this, &SetUnlockerEntity::OnInventoryModified);
        return;
    }
    // Every key is in, but the game ended while the chest was opening.
    UnlockSetAsync().Forget();
}

void SetUnlockerEntity::RefreshView() {
    // A RefreshLater started before the last key went in can still come due during the opening.
    // This keeps it from changing the keyholes then.
    if (_isAnimatingUnlock)
        return;
    const bool insertable =
        IsEntityAllowedToBeActive() && _inventoryManager->GetKeyCount() >= 1 && KeysUsed() < KeysRequired();
    _attentionCursor->SetActive(insertable);
    const int used = Saved()->usedKeyNum;
    // The four lists run in parallel, so the other three need at least as many entries as
    // _keyholes, or at() throws. With one of three keys used and another in the inventory, hole 0
    // shows its key over the inactive keyhole while holes 1 and 2 are active. With no key in the
    // inventory, all three are inactive and hole 0 keeps its key.
    for (size_t j = 0; j < _keyholes.size(); ++j) {
        const int index = static_cast<int>(j);
        _insertedKeys.at(j)->SetActive(index < used);
        _activeKeyholes.at(j)->SetActive(index >= used && insertable);
        _inactiveKeyholes.at(j)->SetActive(index < used || !insertable);
    }
    // The first condition keeps the glow on once the chest is full, when insertable is false.
    _glow->SetActive(used >= KeysRequired() || insertable);
}

void SetUnlockerEntity::OnInventoryModified() {
    RefreshLater().Forget();
}

Task<> SetUnlockerEntity::RefreshLater() {
    // Several changes in a row each start a wait of their own. That does no harm, as RefreshView
    // reads the current state whenever it runs.
    co_await Delay(REFRESH_DELAY, DestroyToken());
    RefreshView();
}

void SetUnlockerEntity::OnRoomUnlocked(int roomID) {
    // The broadcast comes for other rooms too.
    if (roomID != _linkRoomID)
        return;
    RefreshView();
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &SetUnlockerEntity::OnRoomUnlocked);
}

bool SetUnlockerEntity::OnKeyDroppedHandle(Vec2 screenPos) {
    if (KeysUsed() >= KeysRequired() || !IsOver(_entityCollider, screenPos) ||
        !_inventoryManager->HasEnough(ItemInfo::Key(1)))
        return false;
    _audio->PlayAudioEvent("SFX/sfx_com_set_chest_key_insert");
    // HasEnough has already turned away a drop without a key, so the result is not looked at.
    _inventoryManager->TryModifyAmount(ItemInfo::KEY_FULL_ID, -1);
    // Counted before RefreshView, which draws the inserted keys from this number.
    ++Saved()->usedKeyNum;
    RefreshView();
    if (KeysUsed() < KeysRequired())
        return true;
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this, &SetUnlockerEntity::OnInventoryModified);
    UnlockSetAsync().Forget();
    return true;
}

Task<> SetUnlockerEntity::UnlockSetAsync() {
    // Both StartUp and the last key drop start the opening; the flag lets only the first call
    // through. It is never cleared, as the chest is destroyed at the end.
    if (std::exchange(_isAnimatingUnlock, true))
        co_return;
    const CancellationToken token = DestroyToken();
    co_await Delay(_delayBeforeKeysRotate, token);
    // The turns are not awaited, so they overlap. With the default timings keys start 0.7 s apart:
    // three keys begin at 0.5, 1.2 and 1.9 s, and the last stops at 2.9 s.
    for (int i = 0; i < KeysUsed(); ++i) {
        _audio->PlayAudioEvent("SFX/sfx_com_set_chest_key_turn");
        const Ref<Node> key = _insertedKeys.at(i);
        Tweens::Rotate(key, key->LocalRotation() + _keyRotateAmount, _keyRotateDuration).Until(token);
        co_await Delay(_keyRotateDuration - KEY_OVERLAP, token);
    }
    // One more step lets the last key finish: in the same example the chest opens at 3.3 s.
    co_await Delay(_keyRotateDuration - KEY_OVERLAP, token);

    _audio->PlayAudioEvent("SFX/sfx_com_set_chest_open");
    _entityAnim->SetBool(OPEN_UP, true);
    _entityCollider->SetEnabled(false);
    // By default 0.5 * 2.5, so the gifts come 1.25 s into the opening.
    co_await Delay(_spawnGiftNormalizedStartTime * OPENING_SECONDS, token);

    // Until this is set, a restart plays the opening again; afterwards StartUp removes the chest.
    // Keep any wait out of the stretch between this and the gifts, or a game ending there could
    // leave the chest claimed with nothing given.
    Saved()->claimed = true;
    MessagePost::Broadcast(MessageIDs::OnSetUnlockerOpened, _unlockedSetID);
    if (_spawner)
        _spawner->SpawnGiftGroup(GetItemList(), _giftSpawnPoint->Position(), GiftGroupAnimTypes::RisingUp,
                                 false);
    for (const Ref<Node>& keyhole : _keyholes)
        for (const Ref<Renderer>& renderer : keyhole->GetAllInChildren<Renderer>(Inactive::Include))
            Tweens::Fade(renderer, 0, FADE_ANIMATION_DURATION).Until(token);
    // As long as the fade itself, so that the renderers outlive their tweens.
    co_await Delay(FADE_ANIMATION_DURATION, token);
    DestroySelf();
}

std::vector<ItemInfo> SetUnlockerEntity::GetItemList() const {
    std::vector<ItemInfo> items;
    // A set without a first species yields an empty list, and the chest opens with no gifts.
    const std::shared_ptr<EntityStatsItem> first = _speciesReference->GetFirstSpeciesInSet(_unlockedSetID);
    if (!first)
        return items;
    // An ingredient with amount 3 becomes 3 * 2 = 6 single items.
    for (const ItemInfo& ingredient : _craftingCalculator->GetCraftingCost(*first))
        for (int i = 0; i < ingredient.Amount() * REQUIRED_ITEM_MULTIPLIER; ++i)
            items.push_back(ingredient.Single());
    return items;
}

void RoomUnlockerEntity::Describe(Fields<RoomUnlockerEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("activeKeyhole", &RoomUnlockerEntity::_activeKeyhole);
    fields.Add("inactiveKeyhole", &RoomUnlockerEntity::_inactiveKeyhole);
    fields.Add("insertedKey", &RoomUnlockerEntity::_insertedKey);
    fields.Add("collider", &RoomUnlockerEntity::_entityCollider);
    fields.Optional("delayBeforeKeyRotate", &RoomUnlockerEntity::_delayBeforeKeyRotate);
    fields.Optional("keyRotateAmount", &RoomUnlockerEntity::_keyRotateAmount);
    fields.Optional("keyRotateDuration", &RoomUnlockerEntity::_keyRotateDuration);
}

void RoomUnlockerEntity::Inject(Injector& inject) {
    UnlockerEntityBase::Inject(inject);
    inject(_gameData, _inventoryManager, _collectionManager);
}

void RoomUnlockerEntity::OnDestroy() {
    MessagePost::UnlistenAll(this);
}

void RoomUnlockerEntity::Init(int roomID, KeyUsed onKeyUsedHandle) {
    _linkRoomID = roomID;
    _onKeyUsedAction = std::move(onKeyUsedHandle);
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &RoomUnlockerEntity::RefreshLater);
    MessagePost::Listen(MessageIDs::OnSetUnlockerOpened, this, &RoomUnlockerEntity::RefreshLater);
    // The first view is drawn at once; later ones come through RefreshLater with its delay.
    RefreshViewAsync(false).Forget();
}

void RoomUnlockerEntity::Cleanup() {
    // Also called when a key is accepted, so that no new refresh starts during the opening.
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this, &RoomUnlockerEntity::RefreshLater);
    MessagePost::Unlisten(MessageIDs::OnSetUnlockerOpened, this, &RoomUnlockerEntity::RefreshLater);
}

std::string RoomUnlockerEntity::HudDesc() const {
    return _localisationProvider->GetString("LOCKED_AREA");
}

Ref<Renderer> RoomUnlockerEntity::EntityRenderer() const {
    // RefreshViewAsync hides this keyhole while a key can be used, so inactive children must be
    // searched too.
    return _inactiveKeyhole->GetInChildren<Renderer>(Inactive::Include);
}

const std::map<int, std::string>& RoomUnlockerEntity::BARRING_SETS() {
    static const std::map<int, std::string> barred{{2, "S004"}, {4, "S006"}};
    return barred;
}

bool RoomUnlockerEntity::CheckBlockedBySet() const {
    const auto barred = BARRING_SETS().find(_linkRoomID);
    // Room 3 has no entry and is never barred; room 2 is barred until "S004" is discovered.
    return barred != BARRING_SETS().end() && !_collectionManager->IsSetDiscovered(barred->second);
}

Task<> RoomUnlockerEntity::RefreshViewAsync(bool delay) {
    if (delay)
        co_await Delay(REFRESH_DELAY, DestroyToken());
    const bool usable = !_isAnimating && _inventoryManager->GetKeyCount() >= 1 && !CheckBlockedBySet();
    _activeKeyhole->SetActive(usable);
    _inactiveKeyhole->SetActive(!usable);
    // A barred room reports 0 keys, however many the inventory holds.
    if (_roomManager)
        _roomManager->OnKeyAmountChanged(CheckBlockedBySet() ? 0 : _inventoryManager->GetKeyCount());
}

bool RoomUnlockerEntity::OnKeyDroppedHandle(Vec2 screenPos) {
    // Tested before the position, so the message shows wherever the key was let go.
    if (CheckBlockedBySet()) {
        if (_floatingText)
            _floatingText->ShowText(screenPos,
                                    _localisationProvider->GetString("ROOM_UNLOCK_BLOCKED_BY_SET"));
        Log::Info("Key dropped, but prerequisite set is not unlocked");
        return false;
    }
    if (_gameData->mapData.IsRoomUnlocked(_linkRoomID)) {
        Log::Info("Room {} is already unlocked", _linkRoomID);
        return false;
    }
    if (!IsOver(_entityCollider, screenPos)) {
        Log::Info("Key must be dropped above the entity");
        return false;
    }
    if (_isAnimating)
        return false;
    // Tests for a key and takes it in one step. It comes after the other checks so that a refused
    // drop costs nothing.
    if (!_inventoryManager->TryModifyAmount(ItemInfo::KEY_FULL_ID, -1))
        return false;
    // The room is saved as open with the key that opens it, so that a game ending during the
    // animation loses neither. The map announces it when the key has turned.
    _gameData->mapData.UnlockRoom(_linkRoomID);
    _audio->PlayAudioEvent("SFX/sfx_com_set_chest_key_insert");
    // Brings RemainingKeysRequired to 0, so a tap no longer opens the panel. This count is not
    // saved; the unlocked room is.
    ++_keysUsed;
    Cleanup();
    OpenRoomAsync().Forget();
    return true;
}

Task<> RoomUnlockerEntity::OpenRoomAsync() {
    const CancellationToken token = DestroyToken();
    _isAnimating = true;
    _activeKeyhole->SetActive(false);
    _inactiveKeyhole->SetActive(true);
    _insertedKey->SetActive(true);
    co_await Delay(_delayBeforeKeyRotate, token);
    _audio->PlayAudioEvent("SFX/stg_expansion");
    // Awaited, unlike the chest's turns, so the callback runs only after the key has stopped, by
    // default 0.75 s after the opening starts.
    co_await Tweens::Rotate(_insertedKey, _insertedKey->LocalRotation() + _keyRotateAmount,
                            _keyRotateDuration)
        .Until(token)
        .AsTask();
    _inactiveKeyhole->SetActive(false);
    _insertedKey->SetActive(false);
    // Kept last: nothing here touches the gate once the callback has run.
    if (_onKeyUsedAction)
        _onKeyUsedAction(_linkRoomID);
}

} // namespace game
