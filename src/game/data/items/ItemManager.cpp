/*
 * Works out ingredient lists, random picks, prices and rarities from the item tables and the
 * player's collection. ManualStart preloads the four tables that the other methods then read
 * synchronously, so it belongs before them. The ingredient queries are stacked: one step picks the
 * species, GetCraftingItemsForSpecies turns their crafting costs into items, and the callers merge
 * the amounts by id or split them into single units. That last choice decides the odds of the
 * random picks.
 */
#include "game/data/items/ItemManager.h"

#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/IItemCollection.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/FoodPotData.h"

namespace game {
namespace {

/// What is left over is the chance of an epic item.
struct RarityChances {
    // Fractions of one. The three of a row must add up to less than one, or no epic could come up:
    // 0.84, 0.12 and 0.03 leave 0.01.
    float common;
    float uncommon;
    float rare;
};

/// By base rarity.
constexpr std::array<RarityChances, 4> FETCH_RARITY_ROLL_TABLE = {{
    {0.84f, 0.12f, 0.03f},
    {0.78f, 0.14f, 0.06f},
    {0.69f, 0.18f, 0.09f},
    {0.64f, 0.15f, 0.14f},
}};

// The list of groups is there only because the lookup takes one; it is dropped on return.
ItemCategories CategoryOf(const std::string& id) {
    std::vector<std::string> groups;
    return ItemNameConstants::GetCategoryForItem(id, groups);
}

// The test for an empty list comes first, so that no index is drawn from a range of zero.
std::optional<ItemInfo> AnyOf(const std::vector<ItemInfo>& items) {
    return items.empty() ? std::nullopt : std::optional(items[Random::Index(items.size())]);
}

} // namespace

void ItemManager::Inject(Injector& inject) {
    inject(_collection, _costCalculator, _craftingItems, _foodPots, _sets, _decor);
}

Task<> ItemManager::ManualStart(CancellationToken token) {
    return WhenAll({_craftingItems->PreloadData(token), _foodPots->PreloadData(token),
                    _sets->PreloadData(token), _decor->PreloadData(token)});
}

std::vector<ItemInfo> ItemManager::GetCraftingItemsForSpecies(const SpeciesList& speciesList,
                                                              std::optional<Rarity> rarity,
                                                              bool includeEventItems) const {
    std::vector<ItemInfo> items;
    for (const auto& species : speciesList) {
        // Costs are not merged here: an ingredient that two species share appears twice, each time
        // with its own amount.
        for (const ItemInfo& item : _costCalculator->GetCraftingCost(*species)) {
            // The test for an absent rarity is needed, since an empty optional equals no rarity
            // and would drop every item.
            if ((includeEventItems || GetIsFetchableForItem(item)) &&
                (!rarity || GetRarityForItem(item) == rarity))
                items.push_back(item);
        }
    }
    return items;
}

std::vector<ItemInfo> ItemManager::GetCraftingItemsForSet(const std::string& setID,
                                                          std::optional<Rarity> rarity) const {
    // The `true` skips the fetchable test, so ingredients that cannot be fetched stay in the list.
    return GetCraftingItemsForSpecies(_collection->GetAllSpeciesInSet(setID), rarity, true);
}

std::vector<ItemInfo> ItemManager::IngredientsOfUnlocked(const std::string& setID,
                                                         std::optional<Rarity> rarity,
                                                         bool includeEventItems) const {
    SpeciesList unlocked =
        setID.empty() ? _collection->UnlockedSpecies() : _collection->GetUnlockedSpeciesInSet(setID);
    // This drops whole species by their set, while GetCraftingItemsForSpecies later drops single
    // items that cannot be fetched. Both are needed, as either kind can occur without the other.
    if (!includeEventItems)
        std::erase_if(unlocked,
                      [this](const auto& species) { return RequireRow(*_sets, species->set)->IsEventSet(); });
    return GetCraftingItemsForSpecies(unlocked, rarity, includeEventItems);
}

OrderedMap<std::string, ItemInfo>
ItemManager::GetCraftingItemsForUnlockedSpecies(const std::string& setID, std::optional<Rarity> rarity,
                                                bool includeEventItems) const {
    OrderedMap<std::string, ItemInfo> collated;
    for (const ItemInfo& item : IngredientsOfUnlocked(setID, rarity, includeEventItems)) {
        // `try_emplace` leaves an existing entry as it was, so a repeated ingredient must be added
        // by hand: 2 and then 3 of one id end as a single entry of 5.
        if (const auto [entry, isNew] = collated.try_emplace(item.ID(), item); !isNew)
            entry->second = entry->second + item.Amount();
    }
    return collated;
}

std::vector<ItemInfo>
ItemManager::GetCraftingItemsForUnlockedSpeciesNonCollated(const std::string& setID,
                                                           std::optional<Rarity> rarity) const {
    std::vector<ItemInfo> units;
    // An amount of 3 becomes three entries of one. The lower bound of 0 matters because the count
    // is unsigned: a negative amount would turn into a huge one.
    for (const ItemInfo& item : IngredientsOfUnlocked(setID, rarity, true))
        units.insert(units.end(), std::max(item.Amount(), 0), item.Single());
    return units;
}

std::vector<ItemInfo> ItemManager::GetCraftingItemsForUnlockedSpeciesNonCollatedByCategory(
    const std::string& setID, std::optional<Rarity> rarity, std::optional<ItemCategories> category) const {
    std::vector<ItemInfo> units = GetCraftingItemsForUnlockedSpeciesNonCollated(setID, rarity);
    // An absent category drops every unit, whereas an absent rarity lets all pass. Filtering the
    // units rather than merged items keeps their weights for a later draw.
    std::erase_if(units, [category](const ItemInfo& item) { return CategoryOf(item.ID()) != category; });
    return units;
}

std::optional<ItemInfo> ItemManager::GetRandomItemForSetIDAndRarity(const std::string& setID,
                                                                    Rarity rarity) const {
    // Drawing from units weights the result: if the recipes need 3 of one ingredient and 1 of
    // another, the first comes up three times in four.
    return AnyOf(GetCraftingItemsForUnlockedSpeciesNonCollated(setID, rarity));
}

std::optional<ItemInfo> ItemManager::GetRandomItemOfRarity(Rarity rarity) const {
    // Merging by id first removes the weights: with needs of 3 and 1, each ingredient has one
    // chance in two, and the first comes with its amount of 3.
    return AnyOf(GetCraftingItemsForUnlockedSpecies({}, rarity, true).Values());
}

std::vector<std::shared_ptr<CraftingItem>> ItemManager::GetCraftingItemsForEvent(Rarity rarity) const {
    // Searches the whole ingredient table, whatever the player has unlocked.
    return _craftingItems->GetItemsWhereSynchronous([rarity](const CraftingItem& item) {
        const ItemCategories category = CategoryOf(item.id);
        return item.Rarity() == rarity &&
               (category == ItemCategories::Gems || category == ItemCategories::Shells);
    });
}

Rarity ItemManager::GetRarityForItem(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::Decor: return RequireRow(*_decor, item.ID())->Rarity();
    case ItemType::CraftingItem: return RequireRow(*_craftingItems, item.ID())->Rarity();
    case ItemType::HardCurrency:
    case ItemType::Ticket: return Rarity::Rare;
    case ItemType::PremiumTicket:
    case ItemType::EventTicket: return Rarity::Epic;
    default: return Rarity::Common;
    }
}

bool ItemManager::GetIsFetchableForItem(const ItemInfo& item) const {
    // The type is tested first because only ingredients have a row in this table; looking up
    // anything else would throw.
    return item.ItemType() != ItemType::CraftingItem || RequireRow(*_craftingItems, item.ID())->isFetchable;
}

// A price is itself an item. Tickets cost a fixed amount of hard currency, while an ingredient
// takes its price from its own row and a stone from the row of its set.
std::optional<ItemInfo> ItemManager::GetBuyCostForSingleItem(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::CraftingItem: return ItemInfo(RequireRow(*_craftingItems, item.ID())->buyValue);
    case ItemType::Ticket: return ItemInfo::HardCurrency(ItemInfo::TICKET_HC_VALUE);
    case ItemType::PremiumTicket: return ItemInfo::HardCurrency(ItemInfo::PREMIUM_TICKET_HC_VALUE);
    case ItemType::EventTicket: return ItemInfo::HardCurrency(ItemInfo::EVENT_TICKET_HC_VALUE);
    case ItemType::SummoningStone: return ItemInfo(RequireRow(*_sets, item.Set())->buyValue);
    default: return std::nullopt;
    }
}

bool ItemManager::IsItemDiscovered(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::Species: return _collection->IsSpeciesDiscovered(item.ID());
    case ItemType::Decor: return _collection->IsDecorDiscovered(item.ID());
    default: return _collection->IsCraftingItemDiscovered(item);
    }
}

ItemInfo ItemManager::GetYieldTypeForItem(const ItemInfo& item) const {
    return RequireRow(*_decor, item.ID())->Yield();
}

std::string ItemManager::GetSpriteNameForDecor(const ItemInfo& item) const {
    const auto decor = _decor->GetItemSynchronous(item.ID());
    // Only a missing row is tolerated: a row without any sprite path makes `at` throw.
    return decor ? decor->SpritePaths().at(0) : std::string();
}

int ItemManager::GetBaseFoodCostForSet(const std::string& setID) const {
    const std::string foodID = ItemInfo::FOOD_PARTIAL_ID + setID;
    for (const auto& pot : _foodPots->GetAllItemsSynchronous()) {
        for (const FoodPotItem& offer : pot->foodList) {
            if (offer.itemID == foodID)
                return offer.cost;
        }
    }
    // Not a price, so callers must test for it before they calculate with the result.
    return -1;
}

Rarity ItemManager::GetRollForRarityTypeFromRarity(Rarity baseRarity, bool) const {
    // The enum's number picks the row, so the order of Rarity and that of the table must change
    // together. A number beyond the table throws.
    const auto [common, uncommon, rare] = FETCH_RARITY_ROLL_TABLE.at(static_cast<size_t>(baseRarity));
    const float roll = Random::Value();
    // The bounds are running sums, tested from the top. For an epic base they are 0.64, 0.79 and
    // 0.93, so a roll of 0.70 gives Uncommon, 0.80 Rare and 0.95 Epic.
    if (roll >= common + uncommon + rare)
        return Rarity::Epic;
    if (roll >= common + uncommon)
        return Rarity::Rare;
    return roll >= common ? Rarity::Uncommon : Rarity::Common;
}

} // namespace game
