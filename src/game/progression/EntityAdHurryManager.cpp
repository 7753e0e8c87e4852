/*
 * Keeps a list of the fish, egg slots and decor slots whose cooldown could be hurried by watching
 * an ad, and announces whether the button for it should show. Messages and a first scan of the
 * pools fill the list, and hatching, release and removal take entries out. Tick periodically picks
 * one entry from it and raises an event when the answer changes. Queries about one entity and
 * selection make the same pick afresh, so they don't wait for the next tick.
 */
#include "game/progression/EntityAdHurryManager.h"

#include "foundation/TimeManager.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {

// The pools are scanned because whatever is already in the scene sends no new message to these
// listeners. CleanUp must come before another start, since the scan adds to the list without
// emptying it.
void EntityAdHurryManager::ManualStart() {
    _isManagerStarted = true;
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &EntityAdHurryManager::OnEggCreated);
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &EntityAdHurryManager::OnEggHatched);
    MessagePost::Listen(MessageIDs::OnSpeciesCreated, this, &EntityAdHurryManager::OnSpeciesCreated);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &EntityAdHurryManager::OnSpeciesReleased);
    // A swap announces each slot, so a slot can stand in the list twice; it is still chosen as one.
    MessagePost::Listen(MessageIDs::OnDecorPlaced, this, &EntityAdHurryManager::OnDecorPlaced);
    MessagePost::Listen(MessageIDs::OnDecorSwapped, this, &EntityAdHurryManager::OnDecorPlaced);
    MessagePost::Listen(MessageIDs::OnDecorRemoved, this, &EntityAdHurryManager::OnDecorRemoved);
    for (const Ref<FishEntity>& fish : _fishPool->GetInSceneFish())
        TryAdd(Ref<IHurryable>(fish));
    // An egg slot stays in the scene without an egg, so empty ones are passed over here and join
    // later through OnEggCreated.
    for (const Ref<EggSlotEntity>& slot : _eggSlotPool->GetInSceneEggSlots())
        if (!slot->IsEmpty())
            TryAdd(Ref<IHurryable>(slot));
    // The decor pool may be absent, and then only fish and eggs are scanned.
    if (_decorSlotPool)
        for (const Ref<DecorSlotEntity>& slot : _decorSlotPool->GetInSceneDecorSlots())
            if (slot->HasDecorDisplayChild())
                TryAdd(Ref<IHurryable>(slot));
}

void EntityAdHurryManager::CleanUp() {
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &EntityAdHurryManager::OnEggCreated);
    MessagePost::Unlisten(MessageIDs::OnEggHatched, this, &EntityAdHurryManager::OnEggHatched);
    MessagePost::Unlisten(MessageIDs::OnSpeciesCreated, this, &EntityAdHurryManager::OnSpeciesCreated);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &EntityAdHurryManager::OnSpeciesReleased);
    MessagePost::Unlisten(MessageIDs::OnDecorPlaced, this, &EntityAdHurryManager::OnDecorPlaced);
    MessagePost::Unlisten(MessageIDs::OnDecorSwapped, this, &EntityAdHurryManager::OnDecorPlaced);
    MessagePost::Unlisten(MessageIDs::OnDecorRemoved, this, &EntityAdHurryManager::OnDecorRemoved);
    entitiesList.clear();
    _highestHurryable = nullptr;
    _isManagerStarted = false;
}

void EntityAdHurryManager::OnEggCreated(const Ref<EggSlotEntity>& slot) {
    TryAdd(Ref<IHurryable>(slot));
}

void EntityAdHurryManager::OnEggHatched(const Ref<EggSlotEntity>& slot) {
    RemoveFirst(Ref<IHurryable>(slot));
}

void EntityAdHurryManager::OnSpeciesCreated(const Ref<FishEntity>& fish) {
    TryAdd(Ref<IHurryable>(fish));
}

void EntityAdHurryManager::OnSpeciesReleased(const Ref<FishEntity>& fish) {
    RemoveFirst(Ref<IHurryable>(fish));
}

void EntityAdHurryManager::OnDecorPlaced(const Ref<DecorSlotEntity>& slot) {
    TryAdd(Ref<IHurryable>(slot));
}

void EntityAdHurryManager::OnDecorRemoved(const Ref<DecorSlotEntity>& slot) {
    RemoveFirst(Ref<IHurryable>(slot));
}

// The test is on the full cooldown, not on what is left of it, and is made only on entry. Anything
// with a shorter base time is therefore never a candidate.
void EntityAdHurryManager::TryAdd(const Ref<IHurryable>& entity) {
    if (entity && entity->BaseCoolDownTime() >= ENTITY_BASE_COOL_DOWN_TIME)
        entitiesList.push_back(entity);
}

// Erases one entry at most. An entity that TryAdd turned down is not found, and nothing happens.
void EntityAdHurryManager::RemoveFirst(const Ref<IHurryable>& entity) {
    const auto found = std::ranges::find(entitiesList, entity);
    if (found != entitiesList.end())
        entitiesList.erase(found);
}

// Returns the longest remaining cooldown among those that pass the one-hour test, or null if none
// does. On a tie the earlier entry stays: of 600, 3000 and 3000, the first 3000 wins. Entries must
// not be null, which is why SelectHighestHurryable prunes the list first.
Ref<IHurryable> EntityAdHurryManager::PickHighestHurryable(const std::vector<Ref<IHurryable>>& entities) {
    Ref<IHurryable> highest;
    for (const Ref<IHurryable>& entity : entities) {
        const int remaining = entity->RemainingCoolDownTime();
        if (IsRemainingCooldownLessThan1Hour(remaining) &&
            (!highest || remaining > highest->RemainingCoolDownTime()))
            highest = entity;
    }
    return highest;
}

Ref<IHurryable> EntityAdHurryManager::SelectHighestHurryable() {
    // Things that have gone from the pond without a word are left out.
    std::erase_if(entitiesList, [](const Ref<IHurryable>& entity) { return !entity; });
    return _highestHurryable = PickHighestHurryable(entitiesList);
}

// The timer restarts from zero, so any time beyond the delay is dropped and a long frame causes
// one update, not several.
void EntityAdHurryManager::Tick() {
    if (!_isManagerStarted)
        return;
    _timer += Time::Delta();
    if (_timer <= _delayTime)
        return;
    UpdateButton();
    _timer = 0;
}

// Listeners hear only changes. While the ad is not ready, nothing is picked or raised and the last
// announced state stands.
void EntityAdHurryManager::UpdateButton() {
    if (!IsAdReady())
        return;
    const bool picked = static_cast<bool>(SelectHighestHurryable());
    if (picked != _previousIsHighestHurryable) {
        _previousIsHighestHurryable = picked;
        OnDisplayHurryAdHurryButton.Raise(picked);
    }
}

// The comparison is strict: after a video at 1000, a timestamp of 8199 is still too early and 8200
// is ready.
bool EntityAdHurryManager::IsAdReady() const {
    return _timeManager->GetCurrentTimestamp() - LastEntityVideoWatchedTime() > 7199;
}

// True for just the one entity that is currently picked, however many others could be hurried.
bool EntityAdHurryManager::CanShowHurryWithAdButton(const std::string& entityID) {
    if (!IsAdReady())
        return false;
    const Ref<IHurryable> picked = SelectHighestHurryable();
    return picked && picked->EntityId() == entityID;
}

void EntityAdHurryManager::SelectEntity() {
    if (const Ref<IHurryable> picked = SelectHighestHurryable())
        picked->SelectEntity();
}

// Clearing the remembered state along with hiding the button lets UpdateButton announce it again
// once an ad is ready and something can be picked.
void EntityAdHurryManager::EntityVideoWatchedTimeUpdated() {
    _previousIsHighestHurryable = false;
    OnDisplayHurryAdHurryButton.Raise(false);
}

int64_t EntityAdHurryManager::LastEntityVideoWatchedTime() const {
    return _gameData->videoAdsDataBucket.lastEntityVideoWatchedTimestamp;
}

} // namespace game
