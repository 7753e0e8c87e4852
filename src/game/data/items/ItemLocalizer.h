/*
 * Declares the service that supplies an item's texts: four general calls that accept any kind, and
 * behind them public methods for single kinds. The methods for single kinds do not check the kind
 * themselves, so the general calls are the ones to use when it is not known. All of them go
 * through the injected references, so `Inject` must run before the first call.
 */
#pragma once

#include "game/data/sheets/TableRow.h"

namespace foundation {
class ILocalisationProvider;
}

namespace game {

// Names are enough for the references below, but code that reads a row's fields needs the full
// definition.
class CraftingItem;
class DecorStatsItem;
class EntityStatsItem;
struct FoodItem;
class SetStatsItem;
class ShopPackItem;

/// Gives the texts that the player reads about an item. A text that the item does not have is empty.
class ItemLocalizer final : public Object {
public:
    std::string GetLocalisedNameForItem(const ItemInfo& item, bool plural = false) const;
    std::string GetLocalisedDescriptionForItem(const ItemInfo& item) const;
    std::string GetLocalisedUsageForItem(const ItemInfo& item) const;
    /// Where the player can get it.
    std::string GetLocalisedSourceForItem(const ItemInfo& item) const;

    std::string GetLocalisedNameForSpecies(const ItemInfo& item) const;
    std::string GetLocalisedNameForDecor(const ItemInfo& item) const;
    std::string GetLocalisedNameForCraftingItem(const ItemInfo& item) const;
    std::string GetLocalisedNameForTicket(bool plural = false) const;
    std::string GetLocalisedNameForPremiumTicket(bool plural = false) const;
    std::string GetLocalisedNameForBuff(const ItemInfo& item) const;
    std::string GetLocalisedNameForFood(const ItemInfo& item) const;
    // Throws `ItemTypeException` when the item's kind has no set, as do the other texts that
    // include a set's name.
    std::string GetLocalisedNameForSummoningStone(const ItemInfo& item) const;
    std::string GetLocalisedNameForHCCharacter(const ItemInfo& item) const;
    std::string GetLocalisedNameForShopPack(const ItemInfo& item) const;

    std::string GetLocalisedDescriptionForDecor(const ItemInfo& item) const;
    std::string GetLocalisedDescriptionForCraftingItem(const ItemInfo& item) const;
    std::string GetLocalisedDescriptionForTicket() const;
    std::string GetLocalisedDescriptionForPremiumTicket() const;
    std::string GetLocalisedDescriptionForBuff(const ItemInfo& item) const;
    std::string GetLocalisedDescriptionForSummoningStone(const ItemInfo& item) const;
    std::string GetLocalisedDescriptionForHCCharacter(const ItemInfo& item) const;

    std::string GetLocalisedUsageForDecor(const ItemInfo& item) const;
    std::string GetLocalisedUsageForCraftingItem(const ItemInfo& item) const;
    std::string GetLocalisedUsageForPremiumTicket() const;
    std::string GetLocalisedUsageForBuff(const ItemInfo& item) const;
    std::string GetLocalisedUsageForFood(const ItemInfo& item) const;
    std::string GetLocalisedUsageForSummoningStone(const ItemInfo& item) const;

    std::string GetLocalisedSourceForCraftingItem(const ItemInfo& item) const;
    std::string GetLocalisedSourceForSummoningStone(const ItemInfo& item) const;

private:
    // Private here, so it is reached through the base class. Its arguments are matched to the
    // members by type.
    void Inject(Injector& inject) override;

    std::string NameOf(const std::string& id, bool plural = false) const;
    std::string WithSetName(std::string_view key, const ItemInfo& item) const;
    // The body is in the .cpp file, so only code there can instantiate it.
    template <class Row>
    std::string TextOfRow(const IDatabaseTable<Row>& table, const ItemInfo& item,
                          std::string Row::* key) const;

    Ref<IDatabaseTable<CraftingItem>> _craftingItems;
    // Looked up by the set alone, such as "S001", while the other tables take the item's whole
    // identifier.
    Ref<IDatabaseTable<SetStatsItem>> _sets;
    Ref<IDatabaseTable<DecorStatsItem>> _decor;
    Ref<IDatabaseTable<EntityStatsItem>> _species;
    Ref<IDatabaseTable<FoodItem>> _foods;
    Ref<IDatabaseTable<ShopPackItem>> _shopPacks;
    Ref<ILocalisationProvider> _localisation;
};

} // namespace game
