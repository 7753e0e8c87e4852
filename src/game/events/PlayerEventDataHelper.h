#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/events/PlayerEventConfigurationSO.h"

namespace game {

class CollectionManager;
class CraftingCostCalculator;
class CraftingItem;
class DecorStatsItem;
class EntityStatsItem;
class FishEntity;
class ICraftingCalculatorChain;
class PlayerEventConfig;
class SetStatsItem;

/// The design data of one running full event: its fish set (the calendar's, or an undiscovered event set
/// once the player owns that one), its food in both forms, its decorations, species and their experience,
/// its crafting stone and items, the costs of its eggs and the first digs of its gacha board.
class PlayerEventDataHelper final : public Object {
public:
    /// Makes one for an event.
    class Factory final : public Object {
    public:
        std::shared_ptr<PlayerEventDataHelper> Create(std::shared_ptr<PlayerEventConfig> eventConfig);
    };

    explicit PlayerEventDataHelper(std::shared_ptr<PlayerEventConfig> eventConfig);

    /// False when no set is left to play, or when cancelled. Bad design data throws
    /// `std::invalid_argument`.
    Task<bool> PreloadEvent(CancellationToken token);

    const std::string& EventSpeciesSetID() const { return _eventSpeciesSetID; }
    /// Null until the event is preloaded.
    const std::shared_ptr<SetStatsItem>& EventSet() const { return _eventSet; }
    const std::string& NonEventFood() const { return _nonEventFood; }
    const std::string& EventFood() const { return _eventFood; }
    bool IsGemEvent() const { return _isGemEvent; }
    const ItemInfo& CraftingStone() const { return _craftingStone; }
    const std::vector<std::shared_ptr<CraftingItem>>& EventCraftingItems() const {
        return _eventCraftingItems;
    }
    /// The decoration in the event's chest, if one yields the starting amount.
    const std::shared_ptr<DecorStatsItem>& FirstEventDecorItem() const { return _firstEventDecorItem; }
    const std::vector<std::shared_ptr<DecorStatsItem>>& EventDecorItems() const { return _eventDecorItems; }
    const std::vector<std::shared_ptr<EntityStatsItem>>& AllEventSpecies() const { return _allEventSpecies; }
    const std::vector<std::string>& EventSpeciesMilestoneRewards() const;
    const std::vector<std::string>& EventSetMilestoneRewards() const;

    bool IsEventFish(const FishEntity& fish) const;
    bool IsEventFish(const EntityStatsItem& species) const;
    bool IsEventFish(const std::string& fishSpeciesID) const;
    bool IsEventDecor(const std::string& decorSpeciesID) const;
    /// The event species of the lowest display order.
    std::shared_ptr<EntityStatsItem> GetFirstFish() const;
    /// Throws for a species that is not the event's.
    const RarityTier& GetRewardsForSpecies(const EntityStatsItem& species) const;

    /// The next forced prize of the event board, or -1 once they are used up. Every call counts.
    int GetNextEventGachaForcedRoll();
    int GetEventGachaProgress() const;
    void IncrementEventGachaProgress();
    bool CurrentlyForcingEventGachaRolls() const;

    /// Puts the costs of the event's eggs in front of the ordinary ones.
    void EnableEventCraftingCosts();
    void DisableEventCraftingCosts();

protected:
    void Inject(Injector& inject) override;

private:
    Task<std::optional<std::string>> GetLoopedUndiscoveredSetID(bool isNewEvent, CancellationToken token);
    void RecordSpeciesRewards();
    void RecordCraftingItems();
    std::string CalendarID() const;

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::string _eventSpeciesSetID;
    std::shared_ptr<SetStatsItem> _eventSet;
    std::string _nonEventFood;
    std::string _eventFood;
    std::vector<std::shared_ptr<DecorStatsItem>> _eventDecorItems;
    std::shared_ptr<DecorStatsItem> _firstEventDecorItem;
    std::vector<std::shared_ptr<EntityStatsItem>> _allEventSpecies;
    bool _speciesLoaded = false;
    std::vector<std::pair<std::shared_ptr<EntityStatsItem>, RarityTier>> _speciesRewards;
    bool _isGemEvent = false;
    ItemInfo _craftingStone;
    std::vector<std::shared_ptr<CraftingItem>> _eventCraftingItems;
    std::vector<std::shared_ptr<ICraftingCalculatorChain>> _craftingCalculators;

    Ref<IDatabaseTable<SetStatsItem>> _setStatsTable;
    Ref<IDatabaseTable<DecorStatsItem>> _decorStatsTable;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
    Ref<IDatabaseTable<CraftingItem>> _craftingItemTable;
    Ref<CraftingCostCalculator> _craftingCostCalculator;
    std::shared_ptr<PlayerEventConfigurationSO> _configuration;
    Ref<CollectionManager> _collectionManager;
};

} // namespace game
