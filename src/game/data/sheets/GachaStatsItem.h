#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

enum class GachaItemListType { Normal, Premium, Event, BurntIn };

/// A prize: either a fixed item, or a kind and a rarity for the gacha to choose from.
class ItemChance final {
public:
    static void Describe(Fields<ItemChance>& fields);

    const std::optional<ItemInfo>& Item() const { return _item; }
    bool HasItem() const { return _item.has_value(); }
    std::optional<game::ItemType> ItemType() const { return _itemType; }
    std::optional<game::Rarity> Rarity() const { return _rarity; }

    std::string itemID;
    std::string itemType;
    int food = 0;
    std::string rarity;
    /// A weight: those of a list need not add up to 1.
    float probability = 0;

private:
    void OnAfterDeserialize();

    std::optional<ItemInfo> _item;
    std::optional<game::ItemType> _itemType;
    std::optional<game::Rarity> _rarity;
};

/// One weighted list of prizes.
class GachaStatsItem final : public TableRow<> {
public:
    static void Describe(Fields<GachaStatsItem>& fields);

    GachaItemListType ListType() const { return _listType; }
    const std::vector<ItemChance>& ItemChances() const { return itemChances; }
    const ItemChance& GetWeightedRandomItem() const;

    std::vector<ItemChance> itemChances;
    std::string listType;

private:
    void OnAfterDeserialize() { _listType = ParseEnum<GachaItemListType>(listType, true); }

    GachaItemListType _listType{};
};

} // namespace game
