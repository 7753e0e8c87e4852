/*
 * Registers the weighted prize lists, binds their columns and draws from them. Each prize parses
 * its own texts after its read, and the list parses only its type.
 */
#include "game/data/sheets/GachaStatsItem.h"

#include "foundation/data/RecordKind.h"
#include "game/data/sheets/WeightedDraw.h"

namespace game {
namespace {

const RegisterRecordKind<GachaStatsItem> REGISTERED;

} // namespace

void ItemChance::Describe(Fields<ItemChance>& fields) {
    fields.Add("itemID", &ItemChance::itemID);
    fields.Add("itemType", &ItemChance::itemType);
    fields.Add("food", &ItemChance::food);
    fields.Add("rarity", &ItemChance::rarity);
    fields.Add("probability", &ItemChance::probability);
    fields.AfterRead(&ItemChance::OnAfterDeserialize);
}

void ItemChance::OnAfterDeserialize() {
    // An empty ID marks a prize with no fixed item, so HasItem() is false and no ItemInfo is built
    // from empty text.
    _item = itemID.empty() ? std::nullopt : std::optional(ItemInfo(itemID));
    _itemType = ParseOptionalColumn<game::ItemType>(itemType);
    _rarity = ParseOptionalColumn<game::Rarity>(rarity);
}

void GachaStatsItem::Describe(Fields<GachaStatsItem>& fields) {
    fields.Add("id", &GachaStatsItem::id);
    fields.Add("itemChances", &GachaStatsItem::itemChances);
    fields.Add("listType", &GachaStatsItem::listType);
    fields.AfterRead(&GachaStatsItem::OnAfterDeserialize);
}

const ItemChance& GachaStatsItem::GetWeightedRandomItem() const {
    // The weights count against each other: with 1 and 3, the second prize comes up three times in
    // four.
    return DrawByWeight(itemChances, &ItemChance::probability);
}

} // namespace game
