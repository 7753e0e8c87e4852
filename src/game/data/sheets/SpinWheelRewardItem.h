/*
 * Models a wheel as a table row that owns its segments by value. A segment holds its type and
 * rarity twice, as public text and as private optional enumerators, and its accessors read only
 * the enumerators.
 */
#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One segment of a spin wheel.
class SpinRewardItem final {
public:
    static void Describe(Fields<SpinRewardItem>& fields);

    std::optional<game::ItemType> ItemType() const { return _itemType; }
    std::optional<game::Rarity> Rarity() const { return _rarity; }

    std::string itemType;
    std::string rarity;
    int chance = 0;
    int quantity = 0;
    int scaleFactor = 0;
    bool unlimited = false;

private:
    void OnAfterDeserialize();

    // Separate from the public text: assigning `itemType` later does not change what ItemType()
    // returns.
    std::optional<game::ItemType> _itemType;
    std::optional<game::Rarity> _rarity;
};

/// One spin wheel.
struct SpinWheelRewardItem final : TableRow<> {
    static void Describe(Fields<SpinWheelRewardItem>& fields);

    const std::vector<SpinRewardItem>& SpinRewardItems() const { return spinRewardItems; }
    /// Drawn by weight.
    const SpinRewardItem& GetSpinRewardItem() const;

    std::vector<SpinRewardItem> spinRewardItems;
};

} // namespace game
