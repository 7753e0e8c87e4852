#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One level of a food pot.
struct FoodPotUpgradeItem final : NumberedTableRow {
    static void Describe(Fields<FoodPotUpgradeItem>& fields);

    int discount = 0;
    int cost = 0;
};

} // namespace game
