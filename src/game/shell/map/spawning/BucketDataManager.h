#pragma once

#include "game/data/IManualStartManager.h"
#include "game/data/items/ItemInfo.h"

namespace game {

class DecorSlotEntityPool;
class FoodPotEntityPool;
class InventoryManager;
class PeloraGameData;
class SceneEntitySpawner;
class SceneRoomManager;

/// Brings the saved pond back to life once the map is built: the open rooms, the fish and gifts, the
/// decorations in their slots and the records of the food pots.
class BucketDataManager final : public Object, public IManualStartManager {
public:
    Task<> ManualStart(CancellationToken token) override;
    void StartupAllFish();
    void CleanUp() override {}

private:
    void Inject(Injector& inject) override;

    Ref<PeloraGameData> _peloraGameData;
    Ref<SceneEntitySpawner> _entitySpawner;
    Ref<SceneRoomManager> _roomManager;
    /// Absent where the map is built without a game around it.
    Ref<FoodPotEntityPool> _foodSpotEntityPool;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
};

/// Opens a gift into the inventory.
class SceneGiftManager final : public Object {
public:
    void OpenGift(const ItemInfo& gift);

private:
    void Inject(Injector& inject) override { inject(_inventoryManager); }

    Ref<InventoryManager> _inventoryManager;
};

} // namespace game
