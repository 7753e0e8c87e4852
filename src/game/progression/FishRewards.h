#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"

namespace game {

class AbilityManager;
class BuffManager;
class CollectionManager;
class CraftingCostCalculator;
class EntityStatsItem;
class FishEntityPool;
class ForcedItemManager;
class GiftEntityPool;
class GlobalEntitySpawner;
class InventoryManager;
class IRunningEvent;
class ItemManager;
class MapManager;
class PeloraGameData;
class PlayerLevelManager;
class SetStatsItem;
class XPController;
struct FoodPotData;

/// Takes over the experience of feeding or releasing a fish, as a running event may. True when it has
/// dealt with the points, so that the player's level is not given them.
class XPRewardHandler {
public:
    virtual ~XPRewardHandler() = default;
    virtual bool HandleXPReward(const EntityStatsItem& fish, Vec2 screenPosition, int xp) = 0;
};

/// What the rewards of feeding and releasing share: the handlers that may take over the experience.
class FishRewardManagerBase : public Object {
public:
    void RegisterRewardOverride(const Ref<XPRewardHandler>& overrideHandler);
    void DeregisiterRewardOverride(const Ref<XPRewardHandler>& overrideHandler);

protected:
    /// Asks the handlers in turn, and else adds the points to the player's level.
    void GrantXP(const EntityStatsItem& fish, Vec2 fishWorldPosition, int xp);
    /// The main camera's view of a point in the world.
    static Vec2 ScreenPositionOf(Vec2 worldPosition);

    Ref<PlayerLevelManager> _playerLevelManager;
    /// Empty outside a game's HUD; the points then go straight to the level.
    Ref<XPController> _xpController;
    Ref<BuffManager> _buffManager;
    /// Empty where no decorations stand.
    Ref<AbilityManager> _abilityManager;
    float AmplifyXPMultiplier(const std::string& setID) const;

private:
    std::vector<Ref<XPRewardHandler>> _handlers;
};

/// The experience for feeding a fish: its set's base, amplified by decorations and buffs.
class FishFeedRewardManager final : public FishRewardManagerBase {
public:
    void GiveRewardForFishFeed(const EntityStatsItem& fish, Vec2 fishWorldPosition);
    int GetXPForFishFeed(const EntityStatsItem& fish) const;

private:
    void Inject(Injector& inject) override;

    Ref<CollectionManager> _collectionManager;
    Ref<IDatabaseTable<SetStatsItem>> _sets;
};

/// What releasing a mature fish pays: experience, and a chest of items that falls into the pond as
/// gifts. The chest holds summoning stones of the fish's set until the player has two at hand, then
/// ingredients of its set, and, when the pity rules allow it, one special item.
class FishReleaseRewardManager final : public FishRewardManagerBase {
public:
    static constexpr float FIRST_AND_LAST_CHEST_COMBINED_CHANCE = 0.6f;
    static constexpr float SECOND_CHEST_CHANCE = 0.4f;
    static constexpr float SECOND_CHEST_CHANCE_LEVEL_2 = 0.75f;
    static constexpr float POPULATION_MULTIPLIER = 3.0f;
    static constexpr int MAX_CRAFTING_ITEMS = 3;
    static constexpr int CRAFTING_ITEM_COUNT_LEVEL_1 = 3;
    static constexpr int CRAFTING_ITEM_COUNT_FOR_EVENT_SET_DURING_EVENT = 4;
    static constexpr int MIN_SUMMONING_STONE_COUNT = 2;
    static constexpr int TICKET_AMOUNT_IN_SPECIAL_CHEST = 1;
    static constexpr int HC_VALUE_IN_SPECIAL_CHEST = 1;
    static constexpr int FOOD_COST_SC_MULTIPLIER = 2;
    static constexpr int DEFAULT_SC_FOR_SPECIAL_CHEST = 20;
    static constexpr char DEFAULT_ITEM_REWARD[] = "I_R_C1";

    void GiveRewardForFishRelease(const EntityStatsItem& fishData, Vec2 fishWorldPosition);
    int GetXPForFishRelease(const std::string& speciesID) const;
    /// Draws the chest. Each ordinary ingredient counts towards the next special item.
    std::vector<ItemInfo> GetItemsForFishRelease(const EntityStatsItem& speciesInfo);
    /// The chances of a chest of 1, 2 and 3 items. The more of the set the player has, the smaller.
    std::array<float, 3> GetCurrentChestChancesForSetID(const std::string& setID) const;
    int GetCraftingItemRewardCountForFishRelease(const EntityStatsItem& speciesInfo) const;
    int GetNumberOfSummoningStonesToForce(const std::string& setID) const;
    ItemInfo GetCraftingItemForFishRelease(const std::string& setID, Rarity speciesRarity) const;
    std::optional<ItemInfo> TryGetSpecialItemForFishRelease(const EntityStatsItem& speciesInfo);
    ItemInfo GetSCRewardForFishRelease(const std::string& setID) const;
    static Rarity GetWeightedRandomItemRarityForSpeciesRarity(Rarity speciesRarity);

private:
    void Inject(Injector& inject) override;
    bool IsOfRunningEvent(const EntityStatsItem& species) const;

    Ref<InventoryManager> _inventoryManager;
    Ref<CollectionManager> _collectionManager;
    Ref<ItemManager> _itemManager;
    Ref<ForcedItemManager> _forcedItemManager;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<MapManager> _mapManager;
    Ref<CraftingCostCalculator> _craftingCostCalculator;
    Ref<IRunningEvent> _runningEvent;
    /// Through which the chest reaches the pond, while one is loaded.
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
};

/// The items that opening a room pays, as gifts at its centre. They depend on how many rooms are open.
class RoomUnlockRewardManager final : public Object {
public:
    /// Counted with the new room.
    static const std::map<int, std::vector<ItemInfo>>& ROOM_UNLOCK_REWARD_OVERRIDES();
    static constexpr std::array<Rarity, 3> ROOM_UNLOCK_REWARD_RARITYS = {Rarity::Common, Rarity::Common,
                                                                         Rarity::Uncommon};

    void GiveRewardForRoomUnlock(int roomID, Vec2 roomCenter);
    std::vector<ItemInfo> GetItemsForRoomUnlock(int roomID) const;
    /// One of each rarity, from the ingredients of the unlocked species; nothing for a rarity they lack.
    std::vector<ItemInfo> GetRandomItemsForRarities(const std::vector<Rarity>& rarities) const;
    std::map<Rarity, OrderedMap<std::string, ItemInfo>>
    GetRewardPools(const std::vector<Rarity>& rarities) const;

private:
    void Inject(Injector& inject) override;

    Ref<ItemManager> _itemManager;
    Ref<PeloraGameData> _gameData;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
};

/// What each food pot offers.
class FoodCalculator final : public Object {
public:
    /// Throws for a pot that the table lacks.
    std::vector<std::string> GetFoodSpotFoodMenu(const std::string& foodSpotID) const;

private:
    void Inject(Injector& inject) override { inject(_foodPots); }

    Ref<IDatabaseTable<FoodPotData>> _foodPots;
};

} // namespace game
