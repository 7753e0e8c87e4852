/*
 * Restores the saved pond in a fixed order: the rooms, then fish and gifts, then the decoration
 * slots, and last the food pots. The tasks for fish and slots are gathered and awaited together,
 * and the pots are handled only when those are done. Fish come back unstarted, and StartupAllFish
 * starts them in a separate call. A second small class passes an opened gift on to the inventory.
 */
#include "game/shell/map/spawning/BucketDataManager.h"

#include "game/data/save/PeloraGameData.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"

namespace game {
namespace {

// Drops the fish from the result, so that fish and slot tasks fit into one list for WhenAll.
Task<> Spawned(Task<Ref<FishEntity>> spawning) {
    co_await spawning;
}

} // namespace

void BucketDataManager::Inject(Injector& inject) {
    inject(_peloraGameData, _entitySpawner, _roomManager);
    inject.Optional(_foodSpotEntityPool);
    inject.Optional(_decorSlotEntityPool);
}

Task<> BucketDataManager::ManualStart(CancellationToken token) {
    if (token.IsCancelled())
        throw Cancelled();
    // Has to come first: the random places for the fish below are drawn from the open rooms.
    _roomManager->InitUnlockedRoomSet(_peloraGameData->mapData);

    // A fish keeps no place in the save: each comes back somewhere in an open room, and waits to be started.
    std::vector<Task<>> pending;
    EntityBucket& entities = _peloraGameData->entityData;
    for (const auto& [guid, record] : entities.fishDict)
        pending.push_back(Spawned(_entitySpawner->SpawnFish(
            guid, record, _roomManager->GetRandomPosInOpenRoom(), false, token, false)));
    // The false marks the gift as restored, so it is not announced as new.
    for (const auto& [guid, record] : RecordMap<EntityBucketGiftData>(entities.giftDict))
        _entitySpawner->SpawnGift(guid, record, false);
    // A slot takes the first decoration that names it; one that names no slot of the map stays in the save.
    if (_decorSlotEntityPool) {
        for (const auto& [slotGuid, slot] : _decorSlotEntityPool->EntityDict()) {
            std::shared_ptr<EntityBucketDecorData> placed;
            for (const auto& [guid, decor] : entities.decorDict) {
                if (decor->slotGUID == slotGuid) {
                    placed = decor;
                    break;
                }
            }
            // A slot that no decoration names is initialised too, with a null record.
            pending.push_back(slot->InitDecorSlotDataAsync(placed, token));
        }
    }
    co_await WhenAll(std::move(pending));
    if (!_foodSpotEntityPool)
        co_return;
    for (const auto& [guid, pot] : _foodSpotEntityPool->EntityDict()) {
        auto& records = entities.foodSpotDict;
        // A pot the save does not know yet gets a record here, stored in the save's own map, so
        // the lookup below finds one for every pot.
        if (!records.contains(guid)) {
            auto record = std::make_shared<EntityBucketFoodSpotData>();
            record->foodPotID = pot->FoodpotID();
            records[guid] = record;
        }
        pot->RefreshWithBucketData(records.at(guid));
    }
}

void BucketDataManager::StartupAllFish() {
    _entitySpawner->StartupAllFish();
}

void SceneGiftManager::OpenGift(const ItemInfo& gift) {
    _inventoryManager->TryModifyAmount(gift, "Gift", true);
}

} // namespace game
