#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// A food on the menu of a pot.
struct FoodPotItem {
    static void Describe(Fields<FoodPotItem>& fields);

    std::string itemID;
    int cost = 0;
};

/// The menu of one food pot.
struct FoodPotData final : TableRow<> {
    static void Describe(Fields<FoodPotData>& fields);

    std::vector<FoodPotItem> foodList;
};

} // namespace game
