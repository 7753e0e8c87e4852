/*
 * Builds the player's texts for an item by choosing a localisation key and filling in its
 * arguments. The four general methods, whose names end in `ForItem`, switch on the kind and hand
 * over to a method for that kind. The key is the identifier plus a suffix, a field of the item's
 * table row, or a fixed string that may take the name of the item's set. No text is kept here, so
 * each call looks it up again.
 */
#include "game/data/items/ItemLocalizer.h"

#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sheets/ShopPackItem.h"

namespace game {
namespace {

// Joined to an identifier in a fixed order: "T" gives "T_NAME", and "T_NAME_PLURAL" for the
// plural.
constexpr char ITEM_NAME_SUFFIX[] = "_NAME";
constexpr char PLURAL_SUFFIX[] = "_PLURAL";
constexpr char ITEM_DESC_SUFFIX[] = "_DESC";
constexpr char ITEM_USAGE_SUFFIX[] = "_USAGE_DESC";

/// By rarity.
constexpr std::array SOURCE_KEYS = {"ITEM_DETAIL_RARITY_C_GET", "ITEM_DETAIL_RARITY_U_GET",
                                    "ITEM_DETAIL_RARITY_R_GET", "ITEM_DETAIL_RARITY_E_GET"};

} // namespace

void ItemLocalizer::Inject(Injector& inject) {
    inject(_craftingItems, _sets, _decor, _species, _foods, _shopPacks, _localisation);
}

std::string ItemLocalizer::NameOf(const std::string& id, bool plural) const {
    return _localisation->GetString(id + ITEM_NAME_SUFFIX + (plural ? PLURAL_SUFFIX : ""));
}

std::string ItemLocalizer::WithSetName(std::string_view key, const ItemInfo& item) const {
    // The set's name is translated first and then goes as an argument into the text for `key`.
    // `item.Set()` throws for kinds other than set, food and summoning stone.
    const std::string setName = _localisation->GetString(RequireRow(*_sets, item.Set())->SetNameKey());
    return _localisation->GetString(key, {setName});
}

template <class Row>
std::string ItemLocalizer::TextOfRow(const IDatabaseTable<Row>& table, const ItemInfo& item,
                                     std::string Row::* key) const {
    // `ID()` leaves out the amount, so "001|3" finds the row of "001". `key` picks the field of
    // the row that holds the localisation key, which lets one body serve names and descriptions. A
    // missing row gives an empty text.
    const auto row = table.GetItemSynchronous(item.ID());
    return row ? _localisation->GetString(*row.*key) : std::string();
}

std::string ItemLocalizer::GetLocalisedNameForItem(const ItemInfo& item, bool plural) const {
    // `plural` reaches only the two ticket cases and the default; the other kinds ignore it. Kinds
    // without a case are named by their identifier, so hard currency uses "HC_NAME".
    switch (item.ItemType()) {
    case ItemType::Species: return GetLocalisedNameForSpecies(item);
    case ItemType::Decor: return GetLocalisedNameForDecor(item);
    case ItemType::CraftingItem: return GetLocalisedNameForCraftingItem(item);
    case ItemType::Ticket: return GetLocalisedNameForTicket(plural);
    case ItemType::PremiumTicket: return GetLocalisedNameForPremiumTicket(plural);
    case ItemType::Buff: return GetLocalisedNameForBuff(item);
    case ItemType::Food: return GetLocalisedNameForFood(item);
    case ItemType::SummoningStone: return GetLocalisedNameForSummoningStone(item);
    case ItemType::HardCurrencyCharacter: return GetLocalisedNameForHCCharacter(item);
    case ItemType::ShopPack: return GetLocalisedNameForShopPack(item);
    default: return NameOf(item.ID(), plural);
    }
}

std::string ItemLocalizer::GetLocalisedDescriptionForItem(const ItemInfo& item) const {
    // Food has a usage text but no description, so it falls to the default here.
    switch (item.ItemType()) {
    case ItemType::Decor: return GetLocalisedDescriptionForDecor(item);
    case ItemType::CraftingItem: return GetLocalisedDescriptionForCraftingItem(item);
    case ItemType::Ticket: return GetLocalisedDescriptionForTicket();
    case ItemType::PremiumTicket: return GetLocalisedDescriptionForPremiumTicket();
    case ItemType::Buff: return GetLocalisedDescriptionForBuff(item);
    case ItemType::SummoningStone: return GetLocalisedDescriptionForSummoningStone(item);
    case ItemType::HardCurrencyCharacter: return GetLocalisedDescriptionForHCCharacter(item);
    default: return {};
    }
}

std::string ItemLocalizer::GetLocalisedUsageForItem(const ItemInfo& item) const {
    // Ordinary tickets are the reverse of food: they have a description but no usage text.
    switch (item.ItemType()) {
    case ItemType::Decor: return GetLocalisedUsageForDecor(item);
    case ItemType::CraftingItem: return GetLocalisedUsageForCraftingItem(item);
    case ItemType::PremiumTicket: return GetLocalisedUsageForPremiumTicket();
    case ItemType::Buff: return GetLocalisedUsageForBuff(item);
    case ItemType::Food: return GetLocalisedUsageForFood(item);
    case ItemType::SummoningStone: return GetLocalisedUsageForSummoningStone(item);
    default: return {};
    }
}

std::string ItemLocalizer::GetLocalisedSourceForItem(const ItemInfo& item) const {
    switch (item.ItemType()) {
    case ItemType::SummoningStone: return GetLocalisedSourceForSummoningStone(item);
    case ItemType::CraftingItem: return GetLocalisedSourceForCraftingItem(item);
    default: return {};
    }
}

std::string ItemLocalizer::GetLocalisedNameForSpecies(const ItemInfo& item) const {
    return TextOfRow(*_species, item, &EntityStatsItem::name);
}

std::string ItemLocalizer::GetLocalisedNameForDecor(const ItemInfo& item) const {
    return TextOfRow(*_decor, item, &DecorStatsItem::name);
}

std::string ItemLocalizer::GetLocalisedNameForCraftingItem(const ItemInfo& item) const {
    return TextOfRow(*_craftingItems, item, &CraftingItem::itemName);
}

std::string ItemLocalizer::GetLocalisedNameForTicket(bool plural) const {
    return NameOf(ItemInfo::TICKET_ID, plural);
}

std::string ItemLocalizer::GetLocalisedNameForPremiumTicket(bool plural) const {
    return NameOf(ItemInfo::PREMIUM_TICKET_ID, plural);
}

std::string ItemLocalizer::GetLocalisedNameForBuff(const ItemInfo& item) const {
    return NameOf(item.ID());
}

std::string ItemLocalizer::GetLocalisedNameForFood(const ItemInfo& item) const {
    // A food's own name wins. Without a row, or with an empty name key, it is named after its set,
    // so "I_F_S001" takes the name of "S001".
    if (const auto food = _foods->GetItemSynchronous(item.ID()); food && !food->nameKey.empty())
        return _localisation->GetString(food->nameKey);
    return WithSetName("FOOD_NAME", item);
}

std::string ItemLocalizer::GetLocalisedNameForSummoningStone(const ItemInfo& item) const {
    return WithSetName("SUMMONING_ITEM_NAME", item);
}

std::string ItemLocalizer::GetLocalisedNameForHCCharacter(const ItemInfo& item) const {
    return NameOf(item.ID());
}

std::string ItemLocalizer::GetLocalisedNameForShopPack(const ItemInfo& item) const {
    const auto pack = _shopPacks->GetItemSynchronous(item.ID());
    // A missing pack shows as "?", whereas `TextOfRow` gives an empty text for a missing row.
    return pack ? _localisation->GetString(pack->titleKey) : "?";
}

std::string ItemLocalizer::GetLocalisedDescriptionForDecor(const ItemInfo& item) const {
    return TextOfRow(*_decor, item, &DecorStatsItem::description);
}

std::string ItemLocalizer::GetLocalisedDescriptionForCraftingItem(const ItemInfo& item) const {
    const auto row = _craftingItems->GetItemSynchronous(item.ID());
    if (!row)
        return {};
    // The word for the rarity is translated on its own, then put into the description as its
    // argument.
    const std::string rarityKey = RarityExtensions::GetLocalisationKeyForRarity(row->Rarity());
    return _localisation->GetString(row->desc, {_localisation->GetString(rarityKey)});
}

std::string ItemLocalizer::GetLocalisedDescriptionForTicket() const {
    return _localisation->GetString("T_DESC");
}

std::string ItemLocalizer::GetLocalisedDescriptionForPremiumTicket() const {
    return _localisation->GetString("PT_DESC");
}

std::string ItemLocalizer::GetLocalisedDescriptionForBuff(const ItemInfo& item) const {
    // A buff's amount is its length in seconds: "B_XP|3600" puts one hour into the text of
    // "B_XP_DESC".
    const std::string duration =
        _localisation->TimeSpanToLocalisedMediumString(TimeSpan::FromSeconds(item.Amount()), true);
    return _localisation->GetString(item.ID() + ITEM_DESC_SUFFIX, {duration});
}

std::string ItemLocalizer::GetLocalisedDescriptionForSummoningStone(const ItemInfo& item) const {
    // The key says usage, but this is the description; the usage text has a key of its own that
    // starts with "SUMMONING_STONE".
    return WithSetName("SUMMONING_ITEM_USAGE_DESC", item);
}

std::string ItemLocalizer::GetLocalisedDescriptionForHCCharacter(const ItemInfo& item) const {
    // The daily hard currency goes first and the days of hire second: "HCCHAR|30" passes "12" and
    // "30" to "HCCHAR_DESC".
    return _localisation->GetString(
        item.ID() + ITEM_DESC_SUFFIX,
        {std::to_string(ItemInfo::HC_CHARACTER_REWARD_VALUE), std::to_string(item.Amount())});
}

std::string ItemLocalizer::GetLocalisedUsageForDecor(const ItemInfo& item) const {
    // The text depends on what the decoration yields. Yields other than food and soft currency
    // have no usage text.
    switch (RequireRow(*_decor, item.ID())->Yield().ItemType()) {
    case ItemType::Food: return _localisation->GetString("DECOR_FOOD_USAGE_DESC");
    case ItemType::SoftCurrency: return _localisation->GetString("DECOR_SC_USAGE_DESC");
    default: return {};
    }
}

std::string ItemLocalizer::GetLocalisedUsageForCraftingItem(const ItemInfo& item) const {
    // Crafting items use one text for both purposes, so a change to the description shows in both
    // places.
    return GetLocalisedDescriptionForCraftingItem(item);
}

std::string ItemLocalizer::GetLocalisedUsageForPremiumTicket() const {
    return _localisation->GetString("PT_USAGE_DESC");
}

std::string ItemLocalizer::GetLocalisedUsageForBuff(const ItemInfo& item) const {
    return _localisation->GetString(item.ID() + ITEM_USAGE_SUFFIX);
}

std::string ItemLocalizer::GetLocalisedUsageForFood(const ItemInfo& item) const {
    return WithSetName("FOOD_USAGE_DESC", item);
}

std::string ItemLocalizer::GetLocalisedUsageForSummoningStone(const ItemInfo& item) const {
    return WithSetName("SUMMONING_STONE_USAGE_DESC", item);
}

std::string ItemLocalizer::GetLocalisedSourceForCraftingItem(const ItemInfo& item) const {
    const auto row = _craftingItems->GetItemSynchronous(item.ID());
    // The rarity's number is the index into `SOURCE_KEYS`, so the enum and the array must keep the
    // same order. `at` throws `std::out_of_range` for a value beyond the four entries.
    return row ? _localisation->GetString(SOURCE_KEYS.at(static_cast<size_t>(row->Rarity()))) : std::string();
}

std::string ItemLocalizer::GetLocalisedSourceForSummoningStone(const ItemInfo& item) const {
    // The set is parsed as an item of its own: "I_S_S001" gives "S001", of kind `Set`, which the
    // default case names with "S001_NAME". `WithSetName` takes the key from the set's row instead.
    return _localisation->GetString("ITEM_DETAIL_SETSTONE_GET",
                                    {GetLocalisedNameForItem(ItemInfo(item.Set()))});
}

} // namespace game
