#include "game/shell/map/spawning/BucketDataManager.h"

#include "game/data/save/PeloraGameData.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {
namespace {

Task<> Spawned(Task<Ref<FishEntity>> spawning) {
    co_await spawning;
}

} // namespace

void BucketDataManager::Inject(Injector& inject) {
    inject(_peloraGameData, _entitySpawner, _roomManager);
    // TODO(world): FoodPotEntityPool
    inject.Optional(_decorSlotEntityPool);
}

Task<> BucketDataManager::ManualStart(CancellationToken token) {
    if (token.IsCancelled())
        throw Cancelled();
    _roomManager->InitUnlockedRoomSet(_peloraGameData->mapData);

    // A fish keeps no place in the save: each comes back somewhere in an open room, and waits to be started.
    std::vector<Task<>> pending;
    EntityBucket& entities = _peloraGameData->entityData;
    for (const auto& [guid, record] : entities.fishDict)
        pending.push_back(Spawned(_entitySpawner->SpawnFish(
            guid, record, _roomManager->GetRandomPosInOpenRoom(), false, token, false)));
    // TODO(world): SpawnGift(guid, record, false) for every entry of giftDict
    const auto slots = _decorSlotEntityPool ? _decorSlotEntityPool->Entities() : DecorSlotEntityPool::List();
    for (const Ref<DecorSlotEntity>& slot : slots) {
        std::shared_ptr<EntityBucketDecorData> placed;
        for (const auto& [guid, record] : entities.decorDict)
            if (record->slotGUID == slot->GUID()) {
                placed = record;
                break;
            }
        pending.push_back(slot->InitDecorSlotDataAsync(placed, token));
    }
    co_await WhenAll(std::move(pending));
    // TODO(world): give every food pot of FoodPotEntityPool its record of foodSpotDict, adding one with its
    // FoodpotID, upgradeCount 0 and bonusChance 0 where there is none
}

void BucketDataManager::StartupAllFish() {
    _entitySpawner->StartupAllFish();
}

void SceneGiftManager::Inject(Injector&) {
    // TODO(progression): InventoryManager
}

void SceneGiftManager::OpenGift(const ItemInfo& gift) {
    // TODO(progression): InventoryManager.TryModifyAmount(gift, "Gift", ignoreUpdate = true)
    (void)gift;
}

} // namespace game
