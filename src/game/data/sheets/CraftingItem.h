#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// A gem or a shell that goes into an egg.
class CraftingItem final : public TableRow<> {
public:
    static void Describe(Fields<CraftingItem>& fields);

    game::Rarity Rarity() const { return _rarity; }
    /// The n of a price "HC_n"; 0 for any other price.
    int HCValue() const { return _hcValue; }
    std::string ToString() const { return "CraftingItem(" + id + ")"; }

    /// A text key.
    std::string itemName;
    std::string value;
    /// A text key, whose {0} is the name of the rarity.
    std::string desc;
    int bracketMin = 0;
    int bracketMax = 0;
    std::string rarity;
    /// Whether it can turn up outside an event.
    bool isFetchable = false;
    int numTimesInPool = 0;
    std::string buyValue;
    std::string sellValue;
    bool isGem = false;
    /// The item's event form, and empty on the event forms themselves.
    std::string eventItem;
    /// What an event form turns into when its event ends.
    std::string outsideEventItem;

private:
    void OnAfterDeserialize();

    game::Rarity _rarity = game::Rarity::Common;
    int _hcValue = 0;
};

} // namespace game
