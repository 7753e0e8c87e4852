#pragma once

#include "foundation/constants/ItemNameConstants.h"
#include "game/data/sheets/SetStatsItem.h"

namespace game {

class CraftingCostCalculator;
class CraftingItem;
class DecorStatsItem;
struct FoodPotData;
class IItemCollection;

/// Answers the questions about items that need both the tables and the player's collection. It keeps nothing.
///
/// An absent rarity means any rarity, and an empty set id all the unlocked species. A list with nothing in it
/// comes back empty. An item whose row is missing throws.
class ItemManager final : public Object {
public:
    Task<> ManualStart(CancellationToken token = {});

    /// The ingredients of each species in turn. Without event items, only those that can be fetched.
    std::vector<ItemInfo> GetCraftingItemsForSpecies(const SpeciesList& speciesList,
                                                     std::optional<Rarity> rarity,
                                                     bool includeEventItems) const;
    /// Of the locked species too.
    std::vector<ItemInfo> GetCraftingItemsForSet(const std::string& setID,
                                                 std::optional<Rarity> rarity = {}) const;
    /// Each ingredient once, by its id, with the amounts added up.
    OrderedMap<std::string, ItemInfo> GetCraftingItemsForUnlockedSpecies(const std::string& setID,
                                                                         std::optional<Rarity> rarity,
                                                                         bool includeEventItems) const;
    /// One entry for each unit.
    std::vector<ItemInfo>
    GetCraftingItemsForUnlockedSpeciesNonCollated(const std::string& setID,
                                                  std::optional<Rarity> rarity = {}) const;
    /// No item belongs to an absent category.
    std::vector<ItemInfo> GetCraftingItemsForUnlockedSpeciesNonCollatedByCategory(
        const std::string& setID, std::optional<Rarity> rarity, std::optional<ItemCategories> category) const;
    /// One unit; the more of an ingredient the recipes need, the likelier it is.
    std::optional<ItemInfo> GetRandomItemForSetIDAndRarity(const std::string& setID, Rarity rarity) const;
    /// Every ingredient is as likely as the next, and comes with its summed amount.
    std::optional<ItemInfo> GetRandomItemOfRarity(Rarity rarity) const;
    /// The ordinary gems and shells of a rarity.
    std::vector<std::shared_ptr<CraftingItem>> GetCraftingItemsForEvent(Rarity rarity) const;

    Rarity GetRarityForItem(const ItemInfo& item) const;
    bool GetIsFetchableForItem(const ItemInfo& item) const;
    /// Only ingredients, stones and tickets can be bought singly.
    std::optional<ItemInfo> GetBuyCostForSingleItem(const ItemInfo& item) const;
    bool IsItemDiscovered(const ItemInfo& item) const;
    /// What a decoration yields.
    ItemInfo GetYieldTypeForItem(const ItemInfo& item) const;
    /// Empty for a decoration that has no row.
    std::string GetSpriteNameForDecor(const ItemInfo& item) const;
    /// What the first pot that offers the set's food asks for it; -1 when none does.
    int GetBaseFoodCostForSet(const std::string& setID) const;
    /// A rarer base gives better odds. The odds are the same in an event.
    Rarity GetRollForRarityTypeFromRarity(Rarity baseRarity, bool isEvent = false) const;

private:
    void Inject(Injector& inject) override;
    std::vector<ItemInfo> IngredientsOfUnlocked(const std::string& setID, std::optional<Rarity> rarity,
                                                bool includeEventItems) const;

    Ref<IItemCollection> _collection;
    Ref<CraftingCostCalculator> _costCalculator;
    Ref<IDatabaseTable<CraftingItem>> _craftingItems;
    Ref<IDatabaseTable<FoodPotData>> _foodPots;
    Ref<IDatabaseTable<SetStatsItem>> _sets;
    Ref<IDatabaseTable<DecorStatsItem>> _decor;
};

} // namespace game
