/*
 * Reads a crafting item's row and derives two values from its text columns: the rarity enum and
 * the hard currency price. The raw strings remain beside the derived members.
 */
#include "game/data/sheets/CraftingItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<CraftingItem> REGISTERED;

} // namespace

void CraftingItem::Describe(Fields<CraftingItem>& fields) {
    fields.Add("id", &CraftingItem::id);
    fields.Add("itemName", &CraftingItem::itemName);
    fields.Add("value", &CraftingItem::value);
    fields.Add("desc", &CraftingItem::desc);
    fields.Add("bracketMin", &CraftingItem::bracketMin);
    fields.Add("bracketMax", &CraftingItem::bracketMax);
    fields.Add("rarity", &CraftingItem::rarity);
    fields.Add("isFetchable", &CraftingItem::isFetchable);
    fields.Add("numTimesInPool", &CraftingItem::numTimesInPool);
    fields.Add("buyValue", &CraftingItem::buyValue);
    fields.Add("sellValue", &CraftingItem::sellValue);
    fields.Add("isGem", &CraftingItem::isGem);
    fields.Add("eventItem", &CraftingItem::eventItem);
    fields.Add("outsideEventItem", &CraftingItem::outsideEventItem);
    fields.AfterRead(&CraftingItem::OnAfterDeserialize);
}

void CraftingItem::OnAfterDeserialize() {
    _rarity = ParseEnum<game::Rarity>(rarity, true);
    const auto parts = Text::Split(buyValue, ItemInfo::ID_SEPARATOR);
    // The size test comes first because the later tests index both parts. The digit test rejects
    // signs and spaces.
    const bool isPlainPrice = parts.size() == 2 && parts[0] == ItemInfo::HARD_CURRENCY_ID &&
                              parts[1].find_first_not_of("0123456789") == std::string::npos;
    // With "HC_50" the result is 50; "HC_-5" fails the digit test and "HC_1_2" has three parts, so
    // both give 0. A number that cannot be parsed also gives 0.
    _hcValue = isPlainPrice ? Text::TryParseInt(parts[1]).value_or(0) : 0;
}

} // namespace game
